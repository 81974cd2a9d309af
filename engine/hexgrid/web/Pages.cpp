/*
 * Serves blocks from the C heap, so freeing one needs no size.
 */
#include "engine/hexgrid/Pages.hpp"

#include <cstdlib>

namespace engine::pages {

std::byte* Map(size_t bytes) { return static_cast<std::byte*>(std::malloc(bytes)); }

void Unmap(std::byte* block, size_t) { std::free(block); }

}  // namespace engine::pages
