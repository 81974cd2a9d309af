/*
 * Chooses the mesh and material of one renderer, copying a shared material only when material() is
 * first asked for.
 */
#include "engine/fx/MeshRenderer.hpp"

#include <utility>

namespace engine {

MeshRenderer::MeshRenderer(MeshShape shape, std::shared_ptr<Material> material)
    : shape_(shape), sharedMaterial_(std::move(material)) {}

MeshRenderer::MeshRenderer(std::shared_ptr<MeshData> mesh, std::shared_ptr<Material> material)
    : sharedMaterial_(std::move(material)) {
  SetCustomMesh(std::move(mesh));
}

void MeshRenderer::SetCustomMesh(std::shared_ptr<MeshData> mesh) {
  customMesh_ = std::move(mesh);
  shape_ = customMesh_ ? MeshShape::Custom : MeshShape::Box;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // The next material() call copies again, so edits through it do not reach the material given
  // here.
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // The copy replaces the shared pointer, so sharedMaterial() returns it from now on.
    sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *sharedMaterial_;
}

}  // namespace engine
