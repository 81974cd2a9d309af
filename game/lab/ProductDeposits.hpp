#pragma once
// A deposit of one raw product kind. A worker that walks into its volume with empty hands starts
// its mining animation; each animation event of the bound worker knocks one chunk off and throws
// one product item 2 to 3 units away. Exhausted, the deposit stops the mining and grows back after
// its refill countdown, which runs only while at least one chunk is missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/Tween.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/ProductType.hpp"

namespace game {

class Character;
class PlacesFactory;

class ProductDeposits : public engine::Component {
 public:
  static constexpr float kThrowMinDistance = 2.0f;
  static constexpr float kThrowMaxDistance = 3.0f;
  static constexpr float kThrowDuration = 0.25f;
  static constexpr float kRegrowDuration = 0.25f;

  // Editor values.
  ProductType type = ProductType::NON;
  float respawnDelay = 5.0f;
  bool respawnable = true;
  engine::Ref<engine::Transform> partsParent;
  std::vector<engine::Ref<engine::GameObject>> parts;  // knocked off in this order
  // Run time.
  int mined = 0;
  engine::Ref<Character> worker;
  float respawnTimer = 0.0f;
  engine::TweenHandle attackImpact;
  // Editor values.
  std::string animationBoolName;
  engine::Ref<TriggerEventsProvider> eventsProvider;
  // Construction.
  std::shared_ptr<PlacesFactory> factory;

  void Construct(std::shared_ptr<PlacesFactory> factory);
  void OnActorEnter(engine::Collider& other);
  void OnActorExit(engine::Collider& other);
  // One strike; the event's text is not read.
  void SpawnProduct(const std::string& str);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // A worker still bound must not keep calling a deposit that is gone.
  void OnDestroy() override;
  void Update(float deltaTime) override;

 private:
  int PartCount() const { return static_cast<int>(parts.size()); }
  void Regrow();
};

}  // namespace game
