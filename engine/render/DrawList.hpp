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
  // A part of the mesh's triangles: indexCount indices from firstIndex on (0: all of them).
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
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
  std::uint32_t firstIndex = 0;  // the part of the mesh drawn (indexCount 0: all)
  std::uint32_t indexCount = 0;
};

class DrawList {
 public:
  void Add(const DrawItem& item) { items_.push_back(item); }
  void Clear() { items_.clear(); }  // keeps the memory for the next frame
  void Reserve(size_t count) { items_.reserve(count); }
  bool Empty() const { return items_.empty(); }
  size_t Size() const { return items_.size(); }
  const std::vector<DrawItem>& items() const { return items_; }

  // Orders the items by pass, then (opaque only) by mesh, texture and part of the mesh, keeping
  // submission order inside a group and for blended passes, and returns the runs that draw as one
  // call each (valid until the next Build). Allocates nothing once the lists have grown.
  const std::vector<Batch>& Build();

 private:
  std::vector<DrawItem> items_;
  std::vector<DrawItem> sorted_;
  std::vector<std::uint32_t> order_;
  std::vector<Batch> batches_;
};

}  // namespace engine::render
