#include "engine/platform/RenderScale.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenShares SplitScale(float overall, float leastWorld, float leastCanvas) {
  ScreenShares shares;
  if (overall < leastWorld && leastWorld > 0.0f) {
    shares.canvas = std::clamp(overall / leastWorld, std::min(leastCanvas, 1.0f), 1.0f);
  }
  shares.world = WorldShareOf(overall, leastWorld, leastCanvas, shares.canvas);
  return shares;
}

float WorldShareOf(float overall, float leastWorld, float leastCanvas, float canvasShare) {
  if (!(canvasShare > 0.0f)) return 1.0f;
  // Of the device's width and height: the scale itself, then the world's least while the canvas
  // comes down, then the world's least share of the least canvas.
  float world = overall;
  if (overall < leastWorld) world = overall >= leastWorld * leastCanvas ? leastWorld : overall / leastCanvas;
  return std::clamp(world / canvasShare, 0.0f, 1.0f);
}

RenderScaleController::RenderScaleController(const Limits& limits)
    : limits_(limits), scale_(limits.most), barredFrom_(limits.most * 2.0f), retry_(limits.retryAfter) {}

RenderScaleController RenderScaleController::Fixed(float scale) {
  Limits limits;
  limits.least = limits.most = scale;
  return RenderScaleController(limits);
}

float RenderScaleController::Steps(float scale) const {
  return std::clamp(std::floor(scale / limits_.step + 1e-3f) * limits_.step, Lowest(), limits_.most);
}

void RenderScaleController::AddFrame(float seconds) {
  if (!(seconds > 0.0f)) return;
  const float counted = std::min(seconds, limits_.longestFrame);
  clock_ += counted;
  windowTime_ += counted;
  ++windowFrames_;
  if (windowTime_ < limits_.window) return;
  Judge(windowTime_ / static_cast<float>(windowFrames_));
  windowTime_ = 0.0f;
  windowFrames_ = 0;
}

void RenderScaleController::Judge(float meanFrame) {
  const float judged = windowTime_;
  if (meanFrame > limits_.slowFrame) {
    fastTime_ = 0.0f;
    if (scale_ <= Lowest()) return;
    // The world's pixels grow with the square of the scale: aim between slow and fast.
    const float aim = 0.5f * (limits_.slowFrame + limits_.fastFrame);
    const float wanted = scale_ * std::sqrt(aim / meanFrame);
    // A scale just stepped up to that is too slow again waits twice as long as before.
    retry_ = scale_ == raisedTo_ ? std::min(retry_ * 2.0f, limits_.longestRetry) : limits_.retryAfter;
    barredFrom_ = scale_;
    barredUntil_ = clock_ + retry_;
    float next = std::min(wanted, scale_ - limits_.step);
    // The canvas's share comes down one step a window: what a browser pays for the canvas's pixels
    // jumps at some sizes, and the frames after a scene's start are slow for other reasons, so the
    // frame time says little about how far.
    if (next < limits_.least) next = std::max(next, std::min(limits_.least, scale_ - limits_.step));
    scale_ = Steps(next);
    raisedTo_ = -1.0f;
    return;
  }
  if (meanFrame >= limits_.fastFrame) {
    fastTime_ = 0.0f;
    return;
  }
  fastTime_ += judged;
  if (fastTime_ < limits_.raiseAfter || scale_ >= limits_.most) return;
  const float next = Steps(scale_ + limits_.step);
  if (next >= barredFrom_ - 1e-4f && clock_ < barredUntil_) return;
  scale_ = next;
  raisedTo_ = next;
  fastTime_ = 0.0f;
}

}  // namespace engine
