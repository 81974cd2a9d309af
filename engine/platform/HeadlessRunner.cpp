/*
 * Calls engine frames back to back without waiting for real time, until the frame limit, Stop or a
 * false from afterFrame ends the loop.
 */
#include "engine/platform/HeadlessRunner.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

std::int64_t HeadlessRunner::Run(const RunOptions& options, const std::function<bool(std::int64_t)>& afterFrame) {
  stopRequested_ = false;
  std::int64_t frame = 0;
  while (!stopRequested_ && (options.frames <= 0 || frame < options.frames)) {
    engine_.Frame(options.frameTime);
    ++frame;
    if (afterFrame && !afterFrame(frame)) break;
  }
  return frame;
}

}  // namespace engine
