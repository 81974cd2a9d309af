#pragma once
// A mesh in GPU memory: vertices, indices and a vertex array that also reads the renderer's
// instance buffer (one matrix, colour and texture transform per drawn copy).
#include <cstdint>

#include "engine/render/Geometry.hpp"
#include "engine/render/Gl.hpp"

namespace engine::render {

// Per-copy data of an instanced draw.
struct InstanceData {
  Matrix4 model{1.0f};
  Color color{1.0f};
  Vector4 uvTransform{0.0f, 0.0f, 1.0f, 1.0f};
  // The inverse transpose of the model's 3×3 part: turns normals (worked out once per copy, not
  // once per vertex).
  glm::mat3 normalMatrix{1.0f};
};

class GpuMesh {
 public:
  // dynamic: vertices are rewritten now and then (UpdateVertices).
  GpuMesh(const Geometry& data, GLuint instanceBuffer, bool dynamic);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Rewrites count vertices from first on; the rest of the buffer stays as it is.
  void UpdateVertices(size_t first, const Vertex* vertices, size_t count);
  // Rewrites count indices from first on (the index count stays).
  void UpdateIndices(size_t first, const std::uint32_t* indices, size_t count);
  void Bind() const { glBindVertexArray(vao_); }
  GLsizei indexCount() const { return indexCount_; }
  size_t vertexCount() const { return vertexCount_; }
  // Every vertex has a normal (else the mesh is shaded flat from its triangles).
  bool hasNormals() const { return hasNormals_; }
  // Every triangle's three vertices share their normal and colour, so the shader need not blend
  // them across it. Rewritten vertices end that, unless the owner promises to keep it (KeepFaceted).
  bool faceted() const { return faceted_; }
  void KeepFaceted() { faceted_ = keepsFacets_ = true; }

 private:
  GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
  GLsizei indexCount_ = 0;
  size_t vertexCount_ = 0;
  bool hasNormals_ = true;
  bool faceted_ = true;
  bool keepsFacets_ = false;
};

}  // namespace engine::render
