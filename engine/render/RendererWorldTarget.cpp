// The world drawn below the screen's size: into a smaller colour texture with its own depth
// buffer, which is then stretched over the whole screen before the overlay draws at full size.
// A slow machine draws far fewer world pixels, while text and buttons stay sharp.
#include <algorithm>
#include <cmath>

#include "engine/render/RendererParts.hpp"

namespace engine::render {
namespace {

// One triangle that covers the screen, its corners from the vertex index: no vertex buffer.
const char* kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
  vUv = corner * 0.5;
  gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

}  // namespace

Renderer::WorldTarget::WorldTarget() : stretch(kStretchVertex, kStretchFragment, "world stretch") {
  picture = stretch.Uniform("uPicture");
  glGenFramebuffers(1, &framebuffer);
  glGenTextures(1, &colour);
  glGenRenderbuffers(1, &depth);
}

Renderer::WorldTarget::~WorldTarget() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &colour);
  glDeleteRenderbuffers(1, &depth);
}

void Renderer::WorldTarget::Resize(int newWidth, int newHeight) {
  if (newWidth == width && newHeight == height) return;
  width = newWidth;
  height = newHeight;
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
}

Vector2 Renderer::WorldSize(const Screen& screen) const {
  const float scale = std::clamp(worldScale, kLeastWorldScale, 1.0f);
  return {std::max(1.0f, std::round(static_cast<float>(screen.width) * scale)),
          std::max(1.0f, std::round(static_cast<float>(screen.height) * scale))};
}

GLint Renderer::BeginWorldTarget(const Screen& screen) {
  GLint outer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);
  if (!worldTarget_) worldTarget_ = std::make_unique<WorldTarget>();
  const Vector2 size = WorldSize(screen);
  worldTarget_->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, worldTarget_->framebuffer);
  glViewport(0, 0, worldTarget_->width, worldTarget_->height);
  return outer;
}

void Renderer::StretchWorldTarget(const Screen& screen, GLint outer) {
  // The world's depth is done with: a tiled GPU need not write it back.
  const GLenum targetDepth[] = {GL_DEPTH_STENCIL_ATTACHMENT};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, targetDepth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer));
  glViewport(0, 0, screen.width, screen.height);
  // The stretched picture covers every pixel and the overlay tests no depth, so nothing is
  // cleared: the framebuffer's depth and stencil are only declared of no further use (a tiled
  // GPU then neither loads nor stores them; a full-screen clear costs a software one dearly).
  if (outerHasDepth_) {
    const GLenum framebufferDepth[] = {GL_DEPTH, GL_STENCIL};
    const GLenum objectDepth[] = {GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, outer == 0 ? 2 : 1, outer == 0 ? framebufferDepth : objectDepth);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(worldTarget_->stretch.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, worldTarget_->colour);
  glUniform1i(worldTarget_->picture, 0);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++building_.drawCalls;
  building_.triangles += 1;
}

}  // namespace engine::render
