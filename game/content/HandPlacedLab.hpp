#pragma once
// "Laboratory 1" with its pieces placed by hand: the worker, the three deposits, the four
// production buildings and the bin, constructed directly, so that the worker can be steered with
// the joystick through the whole road of a product. The labs themselves are assembled from their
// lots (LabScenes); this one serves the road test and the busy lab of the frame benchmark.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game::content {

// Where the pieces stand (the road test walks between them).
struct HandPlacedLayout {
  static constexpr float kWorkerX = 0.0f, kWorkerZ = -6.0f;
  static constexpr float kOilDepositX = -6.0f, kOilDepositZ = -6.0f;
  static constexpr float kFuelFactoryX = 0.0f, kFuelFactoryZ = 4.0f;
};

void BuildHandPlacedLab(engine::Engine& engine, engine::Scene& scene);

}  // namespace game::content
