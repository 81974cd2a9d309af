#pragma once
// An OpenGL ES 3.0 context with no display at all (EGL surfaceless) drawing into a framebuffer of
// its own: screenshots and picture tests on machines without X.
#include <memory>
#include <string>

#include "engine/render/Image.hpp"

namespace engine {

class OffscreenContext {
 public:
  // Null, with the reason in `error`, when the machine has no EGL device that can do this.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Binds the framebuffer and makes the context current.
  void MakeCurrent();
  // Waits for the drawing and reads the framebuffer (rows from the top).
  render::Image ReadPixels();

 private:
  struct State;
  OffscreenContext(int width, int height);
  std::unique_ptr<State> state_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
