#pragma once
// Picks the scale the world is drawn at (the renderer's worldScale) from the times of recent frames:
// on a machine too slow for the screen's pixels the world is drawn smaller, and when there is room
// again a little larger. Frames are judged in windows of half a second. One slow window lowers the
// scale at once, by as much as its frame time says; only a run of fast windows raises it, one step
// at a time; and a scale that proved too slow is not tried again for a while (twice as long after
// each failure there), so the picture does not pump between two sizes.
namespace engine {

class RenderScaleController {
 public:
  struct Limits {
    float least = 0.35f;
    float most = 1.0f;
    float step = 0.05f;               // every scale is a whole number of steps
    float slowFrame = 1.0f / 32.0f;   // a window whose frames take longer on average lowers the scale
    float fastFrame = 1.0f / 45.0f;   // windows faster than this for raiseAfter raise it a step
    float window = 0.5f;              // seconds of frames judged together
    float raiseAfter = 2.0f;          // seconds of fast windows before a step up
    float retryAfter = 8.0f;          // seconds before a scale found too slow is tried again
    float longestRetry = 64.0f;
    float longestFrame = 0.25f;       // a longer frame (a stall, a scene load) counts as this long
  };

  RenderScaleController() : RenderScaleController(Limits{}) {}
  explicit RenderScaleController(const Limits& limits);
  // One scale whatever the frames take.
  static RenderScaleController Fixed(float scale);

  // The time of one frame, from the start of one to the start of the next.
  void AddFrame(float seconds);
  float scale() const { return scale_; }
  const Limits& limits() const { return limits_; }

 private:
  void Judge(float meanFrame);
  float Steps(float scale) const;  // a whole number of steps, within the limits

  Limits limits_;
  float scale_;
  float clock_ = 0.0f;  // seconds of frames seen
  float windowTime_ = 0.0f;
  int windowFrames_ = 0;
  float fastTime_ = 0.0f;     // seconds of fast windows in a row
  float barredFrom_;          // this scale and above are not tried before barredUntil_
  float barredUntil_ = 0.0f;
  float retry_;
  float raisedTo_ = -1.0f;    // the scale of the last step up
};

}  // namespace engine
