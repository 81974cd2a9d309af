#pragma once
// What a frame draws, as plain records, and how it is grouped into as few draw calls as possible.
//
// Items that share a mesh, a texture and a pass become one instanced draw: a hundred boxes of the
// same mesh and material cost one draw call and no state change between them. Per-instance data
// (matrix, colour, texture offset and scale) travels in an instance buffer.
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine::render {

using MeshId = std::uint32_t;
using TextureId = std::uint32_t;  // 0: plain white

enum class Pass : std::uint8_t {
  Opaque,       // lit, depth written
  Transparent,  // lit, blended, drawn after the opaque pass in submission order
  Unlit,        // blended, not lit, no depth write: particles, blob shadows
};

struct DrawItem {
  MeshId mesh = 0;
  TextureId texture = 0;
  Pass pass = Pass::Opaque;
  Matrix4 model{1.0f};
  Color color{1.0f};
  Vector4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f};  // offset x, y, scale x, y
};

struct Batch {
  MeshId mesh = 0;
  TextureId texture = 0;
  Pass pass = Pass::Opaque;
  size_t first = 0;  // into the ordered items
  size_t count = 0;
};

class DrawList {
 public:
  void Add(const DrawItem& item) { items_.push_back(item); }
  void Clear() { items_.clear(); }
  bool Empty() const { return items_.empty(); }
  size_t Size() const { return items_.size(); }
  const std::vector<DrawItem>& items() const { return items_; }

  // Orders the items by pass, then (opaque only) by mesh and texture, keeping submission order
  // inside a group and for blended passes, and returns the runs that draw as one call each.
  std::vector<Batch> Build();

 private:
  std::vector<DrawItem> items_;
};

}  // namespace engine::render
