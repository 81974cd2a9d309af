#include "engine/platform/OffscreenContext.hpp"

namespace engine {

// The page draws into its canvas; there is no context apart from it.
struct OffscreenContext::State {};

OffscreenContext::OffscreenContext(int width, int height)
    : state_(std::make_unique<State>()), width_(width), height_(height) {}

OffscreenContext::~OffscreenContext() = default;

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int, int, std::string* error) {
  if (error) *error = "the browser draws only into the page's canvas";
  return nullptr;
}

void OffscreenContext::MakeCurrent() {}

render::Image OffscreenContext::ReadPixels() { return {}; }

}  // namespace engine
