#pragma once
// An RGBA texture in GPU memory, repeating (so texture offsets scroll), filtered linearly.
#include "engine/render/Gl.hpp"
#include "engine/render/Image.hpp"

namespace engine::render {

class Texture {
 public:
  explicit Texture(const Image& image);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces the pixels; the image must have the texture's size.
  void Update(const Image& image);
  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::render
