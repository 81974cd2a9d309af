#pragma once
// Moves its object along a BezierPath at a speed, turned along the path, and tells when it arrives.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/path/BezierPath.hpp"

namespace engine {

class PathFollower : public Component {
 public:
  Ref<BezierPath> beltPath;
  PathEnd endOfPathInstruction = PathEnd::Stop;
  float speed = 5.0f;    // path units per second
  Vector3 offset{0.0f};  // added to the path point
  float distanceTravelled = 0.0f;
  bool follow = false;
  Event<PathFollower&> onFinish;  // once the object is within the last hundredth of the path

  // Starts from the point of the path closest to the object.
  void StartFollow();

 protected:
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void OnPathChanged();
  void Watch(BezierPath* path);

  Ref<BezierPath> watched_;
};

}  // namespace engine
