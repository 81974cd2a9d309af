#pragma once
// Draws one mesh of its object with one material (the drawing itself belongs to the renderer).
// The mesh is a built-in shape of unit size, placed and sized by the object's transform, or custom
// triangles.
//
// Materials are shared: sharedMaterial() is the material several renderers may hold, and changes to
// it show on all of them. material() gives this renderer its own copy on first use (later calls
// return the same copy), so a change through it shows on this renderer alone.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/MeshData.hpp"

namespace engine {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Cone, Plane, HexPrism, Custom };

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshShape shape, std::shared_ptr<Material> material);
  MeshRenderer(std::shared_ptr<MeshData> mesh, std::shared_ptr<Material> material);

  MeshShape shape() const { return shape_; }
  void SetShape(MeshShape shape) { shape_ = shape; }
  // Custom triangles; setting them makes the shape Custom, clearing them (null) makes it a Box.
  const std::shared_ptr<MeshData>& customMesh() const { return customMesh_; }
  void SetCustomMesh(std::shared_ptr<MeshData> mesh);

  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material (copied from the shared one on first use; a fresh one if none).
  Material& material();

  // Hidden renderers stay in the scene but are not drawn (the component's enabled flag works too).
  bool visible = true;
  bool ShouldDraw() const { return visible && IsActiveAndEnabled() && sharedMaterial_ != nullptr; }

 private:
  MeshShape shape_ = MeshShape::Box;
  std::shared_ptr<MeshData> customMesh_;
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
