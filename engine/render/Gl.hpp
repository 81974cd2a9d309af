#pragma once
// The one place that includes the OpenGL ES 3.0 API (also WebGL 2 in the browser).
#include <GLES3/gl3.h>

#include <cstddef>

namespace engine::render {

// Enables vertex attribute `index` as `count` floats at `offset` bytes into records of `stride`
// bytes of the bound array buffer; divisor 1 makes it advance once per instance.
inline void FloatAttribute(GLuint index, GLint count, std::size_t stride, std::size_t offset, GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  if (divisor != 0) glVertexAttribDivisor(index, divisor);
}

}  // namespace engine::render
