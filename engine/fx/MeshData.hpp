#pragma once
// Triangles built in code (a planet, a belt) for a renderer to upload. Whoever changes vertices
// says which ones with MarkVerticesChanged, so a renderer can rewrite only that range.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;   // empty: the renderer shades flat from the triangles
  std::vector<Vector2> uvs;       // empty or one per position
  std::vector<Color> colors;      // empty or one per position
  std::vector<std::uint32_t> indices;  // three per triangle

  // Grows the pending changed range by [first, first + count) and bumps version.
  void MarkVerticesChanged(size_t first, size_t count);
  // Everything changed (new topology or a rebuild).
  void MarkAllChanged();
  std::uint64_t version() const { return version_; }
  bool HasChangedRange() const { return changedEnd_ > changedBegin_; }
  size_t changedBegin() const { return changedBegin_; }
  size_t changedEnd() const { return changedEnd_; }
  // The renderer calls this after it uploaded the changed range.
  void ClearChangedRange() { changedBegin_ = changedEnd_ = 0; }

 private:
  std::uint64_t version_ = 1;
  size_t changedBegin_ = 0;
  size_t changedEnd_ = 0;
};

}  // namespace engine
