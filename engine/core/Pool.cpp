/*
 * Serves blocks from free lists, one per size class, under a single mutex, and passes larger
 * requests to the heap. Allocate maps the size to a class, refills that list with a slab if it is
 * empty, and pops its head; Free maps the size again and pushes the block back. No size is stored
 * with a block, so Free must be given a size of the same class as the one allocated.
 */
#include "engine/core/Pool.hpp"

#include <array>
#include <mutex>

namespace engine::pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse it in the same
// condition as the defined() check.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes: 16-byte steps up to 512 bytes, 128-byte steps up to 4 KB, then 1 KB steps up to 32 KB
// (the lists of particles of an effect).
constexpr std::size_t kSmallStep = 16, kSmallLimit = 512;
constexpr std::size_t kMediumStep = 128, kMediumLimit = 4096;
constexpr std::size_t kLargeStep = 1024, kLargeLimit = 32768;
constexpr std::size_t kSmallClasses = kSmallLimit / kSmallStep;
constexpr std::size_t kMediumClasses = (kMediumLimit - kSmallLimit) / kMediumStep;
// 32 small, 28 medium and 28 large classes make 88, so the indices run from 0 to 87.
constexpr std::size_t kClasses = kSmallClasses + kMediumClasses + (kLargeLimit - kMediumLimit) / kLargeStep;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kMinBlocksPerSlab = 2;

struct FreeBlock {
  // The link lies in the free block's own bytes, so the smallest block (16 bytes) must be able to
  // hold a pointer.
  FreeBlock* next;
};

struct Lists {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> heads{};
  std::size_t inUse = 0;
  std::size_t slabs = 0;
};

Lists& TheLists() {
  static Lists* lists = new Lists;  // never destroyed: blocks may come back during static destruction
  return *lists;
}

std::size_t ClassOf(std::size_t size) {
  if (size <= kSmallLimit) return size == 0 ? 0 : (size - 1) / kSmallStep;
  // The -1 keeps an exact limit in the lower class: 512 bytes is class 31, while 513 gives 32 + 0
  // = 32, whose blocks are 640 bytes.
  if (size <= kMediumLimit) return kSmallClasses + (size - kSmallLimit - 1) / kMediumStep;
  return kSmallClasses + kMediumClasses + (size - kMediumLimit - 1) / kLargeStep;
}

std::size_t BlockSizeOf(std::size_t sizeClass) {
  if (sizeClass < kSmallClasses) return (sizeClass + 1) * kSmallStep;
  if (sizeClass < kSmallClasses + kMediumClasses) return kSmallLimit + (sizeClass - kSmallClasses + 1) * kMediumStep;
  return kMediumLimit + (sizeClass - kSmallClasses - kMediumClasses + 1) * kLargeStep;
}

// Carves a new slab into blocks of the class and puts them on its list.
void Refill(Lists& lists, std::size_t sizeClass) {
  const std::size_t block = BlockSizeOf(sizeClass);
  // Blocks of 640 bytes come 102 to a slab, and the largest, 32768 bytes, come 2.
  const std::size_t count = kSlabBytes / block > kMinBlocksPerSlab ? kSlabBytes / block : kMinBlocksPerSlab;
  char* slab = static_cast<char*>(::operator new(block * count));
  ++lists.slabs;
  // Threaded from the end, so the slab's blocks go out in address order.
  for (std::size_t i = count; i-- > 0;) {
    auto* free = reinterpret_cast<FreeBlock*>(slab + i * block);
    free->next = lists.heads[sizeClass];
    lists.heads[sizeClass] = free;
  }
}

}  // namespace

void* Allocate(std::size_t size) {
  if (!kPooled || size > kLargeLimit) return ::operator new(size);
  const std::size_t sizeClass = ClassOf(size);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  if (!lists.heads[sizeClass]) Refill(lists, sizeClass);
  FreeBlock* block = lists.heads[sizeClass];
  // The block freed last goes out first, and its old contents are not cleared.
  lists.heads[sizeClass] = block->next;
  ++lists.inUse;
  return block;
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargeLimit) {
    ::operator delete(block);
    return;
  }
  const std::size_t sizeClass = ClassOf(size);
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[sizeClass];
  lists.heads[sizeClass] = free;
  --lists.inUse;
}

std::size_t BlocksInUse() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  // Counts list blocks only: those that went straight to the heap leave it unchanged.
  return lists.inUse;
}

bool Reuses() { return kPooled; }

std::size_t SlabCount() {
  Lists& lists = TheLists();
  std::lock_guard<std::mutex> lock(lists.mutex);
  return lists.slabs;
}

}  // namespace engine::pool
