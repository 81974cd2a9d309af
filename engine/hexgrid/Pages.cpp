/*
 * Hands out blocks of whole pages and keeps the larger of two released ones in a process-wide
 * slot, so a later Reserve can take it instead of mapping afresh. A mutex guards that slot, but a
 * single PageBlock has no lock of its own.
 */
#include "engine/hexgrid/Pages.hpp"

#include <mutex>
#include <new>
#include <utility>

namespace engine {

namespace {

// The block given back last (the larger of two), for the next Reserve that fits.
struct Spare {
  std::mutex mutex;
  std::byte* data = nullptr;
  size_t capacity = 0;
};

Spare& TheSpare() {
  static Spare spare;
  return spare;
}

}  // namespace

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

std::byte* PageBlock::Reserve(size_t bytes) {
  if (bytes <= capacity_ && data_) return data_;
  // Old contents are not carried over. This comes before the lock below because Release takes the
  // same mutex.
  Release();
  {
    Spare& spare = TheSpare();
    const std::lock_guard<std::mutex> lock(spare.mutex);
    if (spare.data && spare.capacity >= bytes) {
      data_ = std::exchange(spare.data, nullptr);
      capacity_ = std::exchange(spare.capacity, 0);
      return data_;
    }
  }
  // Rounds up: with a PageSize of 4096, 5000 bytes become 8192.
  const size_t rounded = (bytes + PageSize - 1) / PageSize * PageSize;
  data_ = pages::Map(rounded);
  if (!data_) throw std::bad_alloc();
  capacity_ = rounded;
  return data_;
}

void PageBlock::Release() {
  if (!data_) return;
  std::byte* unmap = nullptr;
  size_t unmapBytes = 0;
  {
    Spare& spare = TheSpare();
    const std::lock_guard<std::mutex> lock(spare.mutex);
    // An empty slot has capacity 0, so a mapped block fills it; on a tie the slot keeps its own.
    if (capacity_ > spare.capacity) {
      unmap = spare.data;
      unmapBytes = spare.capacity;
      spare.data = data_;
      spare.capacity = capacity_;
    } else {
      unmap = data_;
      unmapBytes = capacity_;
    }
  }
  // Done after unlocking, so other threads need not wait for it.
  if (unmap) pages::Unmap(unmap, unmapBytes);
  data_ = nullptr;
  capacity_ = 0;
}

}  // namespace engine
