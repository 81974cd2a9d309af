#pragma once
// Textured, coloured quads in a flat space (screen pixels, or a world canvas's plane), collected
// and drawn in as few calls as the texture changes allow. Text, icons, UI panels, the joystick.
// A quad that can't be seen (fully transparent, or wholly outside the view) is left out.
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/FrameStats.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/ShaderProgram.hpp"

namespace engine::render {

struct SpriteVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

class SpriteBatch {
 public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Quads map through `transform` (for the screen: pixels with the origin bottom left to clip space).
  void Begin(const Matrix4& transform, FrameStats& stats);
  // An upright rectangle; uv rows count from the top of the texture's image.
  void Draw(GLuint texture, const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
            const Color& color);
  // Any quad, corners in order around it.
  void DrawQuad(GLuint texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color);
  // What follows is drawn only inside this rectangle of the framebuffer (pixels, origin bottom
  // left), or everywhere when not clipped. End lifts it.
  void SetClip(bool clipped, const Vector2& min, const Vector2& max);
  void End();

 private:
  void Flush();
  bool OutsideView(const Vector2 (&corners)[4]) const;

  ShaderProgram program_;
  Matrix4 transform_{1.0f};
  GLint transformLocation_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<SpriteVertex> vertices_;
  GLuint texture_ = 0;
  bool clipped_ = false;
  GLint clip_[4] = {0, 0, 0, 0};
  FrameStats* stats_ = nullptr;
};

}  // namespace engine::render
