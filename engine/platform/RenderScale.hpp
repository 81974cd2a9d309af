#pragma once
// Picks the scale the world is drawn at (the renderer's worldScale) from the times of recent frames:
// on a machine too slow for the screen's pixels the world is drawn smaller, and when there is room
// again a little larger. Frames are judged in windows of half a second. One slow window lowers the
// scale at once, by as much as its frame time says; only a run of fast windows raises it, one step
// at a time; and a scale that proved too slow is not tried again for a while (twice as long after
// each failure there), so the picture does not pump between two sizes.
//
// A page can go further than the world's share: its whole canvas can draw at fewer pixels than the
// device's ratio, the browser stretching it, text and buttons with it (they keep their size on the
// screen, a little softer). With a leastCanvas below 1 the controller's scale goes on below the
// world's least, split by SplitScale: the world's share of the screen comes down first, to its
// least, and only below that the canvas's share of the device's ratio, one step per slow window,
// while the world keeps its least share of the device's pixels (a larger share of the smaller
// canvas: what the browser pays for is mostly the canvas's pixels). With the canvas at its least
// the world comes down once more, to its least share of that canvas. Going up again each stage
// comes back in the reverse order: the world to its least share of the device, the canvas to the
// full ratio, then the world to the full size.
namespace engine {

struct ScreenShares {
  float canvas = 1.0f;  // of the device's pixel ratio
  float world = 1.0f;   // of the canvas's width and height
};
// overall down to leastWorld is the world's share alone; below it the canvas's share is
// overall / leastWorld, down to leastCanvas.
ScreenShares SplitScale(float overall, float leastWorld, float leastCanvas);
// The world's share of a canvas drawn at canvasShare of the device's ratio (one kept while a finger
// is down, say), the world drawn at the share of the device's pixels that overall gives it.
float WorldShareOf(float overall, float leastWorld, float leastCanvas, float canvasShare);

class RenderScaleController {
 public:
  struct Limits {
    float least = 0.35f;              // the world's share
    float leastCanvas = 1.0f;         // the canvas's share, once the world's is at its least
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
  // The world's share of the screen's width and height; below the world's least, that least times
  // the canvas's share.
  float scale() const { return scale_; }
  ScreenShares shares() const { return SplitScale(scale_, limits_.least, limits_.leastCanvas); }
  float WorldShareOf(float canvasShare) const {
    return engine::WorldShareOf(scale_, limits_.least, limits_.leastCanvas, canvasShare);
  }
  const Limits& limits() const { return limits_; }

 private:
  void Judge(float meanFrame);
  float Steps(float scale) const;  // a whole number of steps, within the limits
  float Lowest() const { return limits_.least * limits_.leastCanvas * limits_.leastCanvas; }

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
