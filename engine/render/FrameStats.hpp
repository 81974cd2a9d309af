#pragma once
// What the last frame cost the GPU side: the numbers of the stats overlay and of the tests.
namespace engine::render {

struct FrameStats {
  int drawCalls = 0;
  int stateChanges = 0;  // program, vertex array, texture and blend switches
  int instances = 0;     // copies drawn by the instanced calls
  int triangles = 0;
  int culledQuads = 0;  // sprites left out: fully transparent or off the screen
  void Reset() { *this = FrameStats(); }
};

}  // namespace engine::render
