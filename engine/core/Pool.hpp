#pragma once
// Memory that comes back: blocks of a few dozen sizes, each kept on its own free list once given
// back, so the next game object, component, tween or routine of about the same size takes the
// memory of one that went before instead of asking the heap. A frame that makes a product and
// destroys another costs no heap allocation once the lists hold enough blocks.
//
// Blocks larger than the largest size go straight to the heap. The lists only grow (by slabs of
// many blocks); their memory stays with the process. Builds with the address sanitizer skip the
// lists, so that it still sees every use after free.
#include <cstddef>
#include <new>
#include <vector>

namespace engine::pool {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;

// Blocks handed out and not yet given back, and the slabs asked of the heap so far.
std::size_t BlocksInUse();
std::size_t SlabCount();
// False where the lists are skipped (address sanitizer builds).
bool Reuses();

// An allocator for standard containers and allocate_shared that takes its memory from the pool.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}  // NOLINT: allocators convert implicitly
  T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
  void deallocate(T* block, std::size_t count) noexcept { Free(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
  template <class U>
  bool operator!=(const Allocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace engine::pool

namespace engine {
// A list whose memory comes from the pool: the lists made and dropped with game objects.
template <class T>
using PooledVector = std::vector<T, pool::Allocator<T>>;
}  // namespace engine
