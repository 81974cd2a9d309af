/*
 * Uploads a Geometry into vertex and index buffers and records in a vertex array how both these
 * and the shared instance buffer are read. The constructor also scans the data for usable normals
 * and for triangles of one normal and colour. Later updates rewrite ranges in place and never
 * resize a buffer, so the counts from construction hold for the mesh's life. Construction, updates
 * and destruction all need a current GL context.
 */
#include "engine/render/GpuMesh.hpp"

#include <cstddef>

namespace engine::render {

GpuMesh::GpuMesh(const Geometry& data, GLuint instanceBuffer, bool dynamic)
    : indexCount_(static_cast<GLsizei>(data.indices.size())), vertexCount_(data.vertices.size()) {
  for (const Vertex& v : data.vertices) {
    // Written as a negated "greater than" so that a NaN normal counts as missing too, like one of
    // zero length.
    if (!(glm::dot(v.normal, v.normal) > 1e-6f)) {
      hasNormals_ = false;
      break;
    }
  }
  // The comparison is exact, and one or two leftover indices at the end are ignored. The indices
  // must lie within the vertices.
  for (size_t t = 0; t + 2 < data.indices.size() && faceted_; t += 3) {
    const Vertex& a = data.vertices[data.indices[t]];
    const Vertex& b = data.vertices[data.indices[t + 1]];
    const Vertex& c = data.vertices[data.indices[t + 2]];
    faceted_ = a.normal == b.normal && a.normal == c.normal && a.color == b.color && a.color == c.color;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  // The vertex array is bound before the attributes and the element buffer are set up, because it
  // records both.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
  FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
  FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));

  // Each attribute keeps the array buffer bound at the time of its call, so from here on they read
  // the instance buffer. A matrix takes one location per column: 4 to 7 for the model, 10 to 12
  // for the normal matrix.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint column = 0; column < 4; ++column) {
    FloatAttribute(4 + column, 4, sizeof(InstanceData), offsetof(InstanceData, model) + column * sizeof(Vector4), 1);
  }
  FloatAttribute(8, 4, sizeof(InstanceData), offsetof(InstanceData, color), 1);
  FloatAttribute(9, 4, sizeof(InstanceData), offsetof(InstanceData, uvTransform), 1);
  for (GLuint column = 0; column < 3; ++column) {
    FloatAttribute(10 + column, 3, sizeof(InstanceData),
                   offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec3), 1);
  }

  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glBindVertexArray(0);
}

// The instance buffer is not deleted here, since the mesh only borrows it.
GpuMesh::~GpuMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
}

void GpuMesh::UpdateVertices(size_t first, const Vertex* vertices, size_t count) {
  if (first >= vertexCount_) return;
  // Cut to the buffer's end: with 100 vertices, first 90 and count 20 write 10.
  if (first + count > vertexCount_) count = vertexCount_ - first;
  // This can only clear the flag; good normals written later do not set it again.
  for (size_t i = 0; i < count && hasNormals_; ++i)
    hasNormals_ = glm::dot(vertices[i].normal, vertices[i].normal) > 1e-6f;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Vertex)),
                  static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices);
}

void GpuMesh::UpdateIndices(size_t first, const std::uint32_t* indices, size_t count) {
  const size_t total = static_cast<size_t>(indexCount_);
  if (first >= total) return;
  if (first + count > total) count = total - first;
  // The element buffer belongs to the vertex array: bind that, not the buffer alone.
  glBindVertexArray(vao_);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(std::uint32_t)),
                  static_cast<GLsizeiptr>(count * sizeof(std::uint32_t)), indices);
  glBindVertexArray(0);
}

}  // namespace engine::render
