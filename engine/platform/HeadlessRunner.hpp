#pragma once
// Steps an engine with a fixed frame time, with no window: tests, automated play, servers.
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

struct RunOptions {
  std::int64_t frames = 0;  // 0: until stopped
  float frameTime = 1.0f / 60.0f;
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine) : engine_(engine) {}
  // Runs the frames; afterFrame (if given) runs after each one and may return false to stop early.
  // Returns the number of frames run.
  std::int64_t Run(const RunOptions& options, const std::function<bool(std::int64_t)>& afterFrame = {});
  void Stop() { stopRequested_ = true; }

 private:
  Engine& engine_;
  bool stopRequested_ = false;
};

}  // namespace engine
