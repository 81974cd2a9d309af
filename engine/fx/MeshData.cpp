/*
 * Merges vertex edits into one pending range: marking [2, 5) and then [10, 12) leaves [2, 12),
 * including the untouched vertices between.
 */
#include "engine/fx/MeshData.hpp"

#include <algorithm>

namespace engine {

void MeshData::MarkVerticesChanged(size_t first, size_t count) {
  if (count == 0) return;
  if (HasChangedRange()) {
    changedBegin_ = std::min(changedBegin_, first);
    changedEnd_ = std::max(changedEnd_, first + count);
  } else {
    changedBegin_ = first;
    changedEnd_ = first + count;
  }
  ++version_;
}

void MeshData::MarkAllChanged() { MarkVerticesChanged(0, positions.size()); }

}  // namespace engine
