#include "engine/hexgrid/Pages.hpp"

#include <sys/mman.h>

namespace engine::pages {

std::byte* Map(size_t bytes) {
  // MAP_POPULATE: every page is mapped now, in this one call, not on its first write.
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return block == MAP_FAILED ? nullptr : static_cast<std::byte*>(block);
}

void Unmap(std::byte* block, size_t bytes) { munmap(block, bytes); }

}  // namespace engine::pages
