#pragma once
#include <cstdint>

namespace engine {

// The clock of one game world. Scaled values follow timeScale; unscaled ones follow the frames.
struct Time {
  float deltaTime = 0.0f;          // scaled duration of this frame (fixedDeltaTime inside a fixed step)
  float unscaledDeltaTime = 0.0f;  // duration of this frame as the front end measured it
  float fixedDeltaTime = 0.02f;    // scaled duration of one fixed step
  float timeScale = 1.0f;
  // While set, scaled time stands still whatever timeScale says (an advertisement covers the game);
  // unscaled time runs on. Kept apart from timeScale, which the game itself sets.
  bool paused = false;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this much game time
  double time = 0.0;                     // scaled time since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;  // scaled time of the last fixed step
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace engine
