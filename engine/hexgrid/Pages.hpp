#pragma once
// Whole pages of memory for the tile grid's lists, and the one block kept for reuse.
//
// The lists are written in full right after they are taken, so nothing here zero-fills. On the
// desktop a new block's pages are mapped in one call: the first write to each page of a fresh
// block would otherwise cost a fault, and those faults, not the writing, were most of a first
// build. On the web the heap serves. A block given back is kept for the next one that fits (the
// planet built again, or rebuilt in place); of two, the larger is kept.
#include <cstddef>

namespace engine {

namespace pages {
// The platform's side: a fresh block of `bytes` (a whole number of pages), or nullptr.
std::byte* Map(size_t bytes);
void Unmap(std::byte* block, size_t bytes);
}  // namespace pages

class PageBlock {
 public:
  static constexpr size_t PageSize = 4096;

  PageBlock() = default;
  PageBlock(PageBlock&& other) noexcept;
  PageBlock& operator=(PageBlock&& other) noexcept;
  PageBlock(const PageBlock&) = delete;
  PageBlock& operator=(const PageBlock&) = delete;
  ~PageBlock() { Release(); }

  // At least `bytes` of room (the block held when it is big enough); what it holds is unspecified.
  // Throws std::bad_alloc when there is no memory.
  std::byte* Reserve(size_t bytes);
  std::byte* data() const { return data_; }
  size_t capacity() const { return capacity_; }

 private:
  void Release();

  std::byte* data_ = nullptr;
  size_t capacity_ = 0;
};

}  // namespace engine
