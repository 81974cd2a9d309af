#pragma once
// A robot arm with a conveyor belt between two production buildings: the arm takes one product of
// its kind from the supplier's output station, turns about, drops it on the belt, and the belt
// carries it to the receiver's input station, where it is parked in a free slot. The belt runs
// while the receiver has free slots; the arm feeds it only while fewer products are under way than
// there are free slots.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Pool.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/PathFollower.hpp"
#include "game/data/ProductType.hpp"

namespace game {

class ConsumePlace;
class DistributePlace;
class PlacesFactory;
class Product;

enum class AutomatizationState {
  NON = 0,
  WaitEmptyPlace = 1,
  WaitSpawnProduct = 2,
  Process = 3,
};

class AutomatizationItem : public engine::Component {
 public:
  static constexpr float kCycleDelay = 3.0f;
  static constexpr float kReachSeconds = 0.5f;
  static constexpr float kGripSeconds = 0.25f;
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kCarrySeconds = 1.0f;
  static constexpr float kStoppedSpeed = 0.01f;
  static constexpr const char* kCompleteLog = "Complete!";
  static inline const int baseMapSc = engine::Material::PropertyToID("_BaseMap_SC");

  // Editor values.
  engine::Ref<engine::BezierPath> beltPath;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  std::string distributorPlaceId;
  std::string consumerPlaceId;
  ProductType productType = ProductType::NON;
  engine::Ref<engine::Transform> ikTarget;
  engine::Ref<engine::Transform> ikTargetPathPosition;
  engine::Ref<engine::Transform> root;
  // Construction and run time.
  engine::Vector3 ikTargetInitPosition{0.0f};
  engine::Ref<DistributePlace> distributePlace;
  engine::Ref<ConsumePlace> consumePlace;
  int amountInPath = 0;
  AutomatizationState state = AutomatizationState::NON;
  float delay = 0.0f;
  float speed = 3.0f;
  float currentSpeed = 0.0f;
  engine::PooledVector<engine::Ref<engine::PathFollower>> products;  // pooled: it grows while the arm works
  bool isBusy = false;

  void Construct(const PlacesFactory& factory);
  void Run();
  void Stop();
  void PlaceToPath();
  void OnFinish(engine::PathFollower& follower);

 protected:
  void Update(float deltaTime) override;

 private:
  void SetBeltScroll();
  void PutOnBelt(Product& product);
};

}  // namespace game
