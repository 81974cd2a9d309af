/*
 * Gathers quads as triangles in vertices_ and draws them together when the texture or the clip
 * changes, or at End. Calls run Begin, then any mix of Draw, DrawQuad and SetClip, then End;
 * stats_ is set only in between, and Flush draws nothing without it. Quads reach the screen in the
 * order given, so later ones lie on top. Blending, depth test and viewport are the caller's to
 * set.
 */
#include "engine/render/SpriteBatch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

// The vertex array records vbo_ as the source of its attributes, so the buffer has to be bound
// before they are described.
SpriteBatch::SpriteBatch() : program_(kVertex, kFragment, "sprite") {
  transformLocation_ = program_.Uniform("uTransform");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  FloatAttribute(0, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
  FloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
  FloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
  glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

// The sampler uniform is never set and so reads unit 0, which must be the active unit when Flush
// binds its texture.
void SpriteBatch::Begin(const Matrix4& transform, FrameStats& stats) {
  stats_ = &stats;
  transform_ = transform;
  vertices_.clear();
  texture_ = 0;
  glUseProgram(program_.id());
  glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, glm::value_ptr(transform));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  stats.stateChanges += 2;
}

void SpriteBatch::Draw(GLuint texture, const Vector2& min, const Vector2& max, const Vector2& uvMin,
                       const Vector2& uvMax, const Color& color) {
  const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
  // The rectangle's bottom takes the uv row further down the image.
  const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  DrawQuad(texture, corners, uvs, color);
}

// Compares with w rather than dividing by it, so a canvas in perspective works too. A quad past a
// corner of the view, but not wholly beyond one edge, is still drawn.
bool SpriteBatch::OutsideView(const Vector2 (&corners)[4]) const {
  // Wholly beyond one edge of clip space.
  bool left = true, right = true, below = true, above = true;
  for (const Vector2& corner : corners) {
    const Vector4 clip = transform_ * Vector4(corner, 0.0f, 1.0f);
    left = left && clip.x < -clip.w;
    right = right && clip.x > clip.w;
    below = below && clip.y < -clip.w;
    above = above && clip.y > clip.w;
  }
  return left || right || below || above;
}

void SpriteBatch::DrawQuad(GLuint texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color) {
  if (!(color.a > 0.0f) || OutsideView(corners)) {
    if (stats_) ++stats_->culledQuads;
    return;
  }
  // Waiting quads need the old texture, so they are drawn before texture_ changes.
  if (texture != texture_ && !vertices_.empty()) Flush();
  texture_ = texture;
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) vertices_.push_back({corners[i], uvs[i], color});
}

void SpriteBatch::SetClip(bool clipped, const Vector2& min, const Vector2& max) {
  const GLint x0 = static_cast<GLint>(std::floor(min.x)), y0 = static_cast<GLint>(std::floor(min.y));
  // Rounded outwards so partly covered pixels stay in: x from 10.4 to 20.2 gives 10 and width 11.
  // A reversed rectangle gets size 0, as glScissor refuses negative sizes.
  const GLint box[4] = {x0, y0, std::max(0, static_cast<GLint>(std::ceil(max.x)) - x0),
                        std::max(0, static_cast<GLint>(std::ceil(max.y)) - y0)};
  if (clipped == clipped_ && (!clipped || std::equal(box, box + 4, clip_))) return;
  // Quads collected so far belong to the old clip and must be drawn before it changes.
  Flush();
  clipped_ = clipped;
  if (!clipped) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  std::copy(box, box + 4, clip_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box[0], box[1], box[2], box[3]);
}

// Flush comes first because it still needs the clip, the vertex array and stats_.
void SpriteBatch::End() {
  Flush();
  if (clipped_) glDisable(GL_SCISSOR_TEST);
  clipped_ = false;
  glBindVertexArray(0);
  stats_ = nullptr;
}

void SpriteBatch::Flush() {
  if (vertices_.empty() || !stats_) return;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  stats_->stateChanges += 1;
  stats_->drawCalls += 1;
  stats_->triangles += static_cast<int>(vertices_.size() / 3);
  vertices_.clear();
}

}  // namespace engine::render
