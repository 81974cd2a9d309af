#pragma once
// A linked GLSL ES 3.00 program. A failure to compile or link is logged with the driver's message
// and leaves the program invalid (it then draws nothing).
#include <string>

#include "engine/render/Gl.hpp"

namespace engine::render {

class ShaderProgram {
 public:
  ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace engine::render
