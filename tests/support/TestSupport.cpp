/*
 * Advances the engine synchronously, one Frame call per loop pass.
 */
#include "tests/support/TestSupport.hpp"

namespace testing_support {

void Step(engine::Engine& engine, int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine.Frame(dt);
}

bool StepUntil(engine::Engine& engine, const std::function<bool()>& predicate, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    engine.Frame(dt);
  }
  // The last frame may have satisfied it; with maxFrames 0 this is the only check.
  return predicate();
}

}  // namespace testing_support
