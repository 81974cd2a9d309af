#pragma once
// The missile silo and the rocket standing in it. The rocket is built of segments stacked along the
// local z axis, one silo segment and one rocket segment at a time; each rocket segment carries an
// input station. Every product loaded raises the rocket's distance, radius or damage in the saved
// RocketData; the first arms the launcher, and a full rocket points the guidance arrow at it. A
// panel over the silo shows the parameters once the player has launched a rocket.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/Config.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/ui/RocketStatsWidget.hpp"

namespace game {

class Character;
class ConsumePlace;
class FollowCamera;
class Launcher;
class Product;
class RockerUpgrader;

// The holder of the rocket's parameters.
class Rocket : public engine::Component {
 public:
  std::shared_ptr<RocketData> rocketData;
  void Construct(std::shared_ptr<RocketData> data) { rocketData = std::move(data); }
};

// One silo segment: its two gates and the effect of their opening.
class MissileSilo : public engine::Component {
 public:
  engine::Ref<engine::Transform> leftGate;
  engine::Ref<engine::Transform> rightGate;
  engine::Ref<engine::ParticleEffect> effect;
};

// One rocket segment: its animator (with the cap-opening trigger) and its input station.
class RocketSegment : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<ConsumePlace> consumePlace;
};

struct MissileSiloGates {
  std::vector<engine::Ref<engine::Transform>> leftGate;
  std::vector<engine::Ref<engine::Transform>> rightGate;
  std::vector<engine::Ref<engine::ParticleEffect>> openingEffects;
};

class RocketConstructor : public engine::Component {
 public:
  static constexpr float kPanelScale = 0.004f;
  static constexpr float kPanelSeconds = 0.5f;
  static constexpr float kPanelCameraSize = 12.5f;
  static constexpr float kGateOpenSeconds = 0.25f;
  static constexpr float kGateCloseSeconds = 0.12f;
  static constexpr float kUpgradeShowSeconds = 1.75f;
  static constexpr float kUpgradeActionDelay = 0.5f;
  // What one loaded product adds to its parameter.
  static constexpr float kOilDistance = 1.0f, kFuelDistance = 5.0f;
  static constexpr float kSaltpeterRadius = 1.0f, kTNTRadius = 2.0f, kWarheadRadius = 4.0f;
  static constexpr float kRedOreDamage = 1.0f, kCannonballDamage = 10.0f;

  // Editor values.
  engine::Ref<TriggerEventsProvider> provider;
  engine::Ref<RocketStatsWidget> rocketStatsWidget;
  engine::Ref<engine::GameObject> infoCanvas;
  engine::AnimationCurve showBubble = engine::AnimationCurve::Linear();
  engine::Ref<Launcher> launcher;
  std::vector<engine::Ref<ConsumePlace>> consumePlaces;
  MissileSiloGates missileSiloGates;
  std::vector<engine::Ref<engine::Animator>> rocketSegments;
  std::string openCapRSA = "OpenCap";
  engine::Ref<engine::Transform> rocketHead;
  engine::Ref<engine::Transform> missileHead;
  engine::Ref<engine::Transform> cameraTargetPoint;
  engine::Vector3 rocketHeadInitPosition{0.0f};
  engine::Vector3 missileHeadInitPosition{0.0f};
  engine::Ref<engine::Transform> missileSilosContainer;
  engine::Ref<engine::Transform> rocketSegmentsContainer;
  std::string missileSiloSegmentPrefab;  // template of a MissileSilo
  std::string rocketSegmentPrefab;       // template of a RocketSegment
  engine::Vector3 missileInitPosition{0.0f};
  engine::Vector3 missileInitRotation{0.0f};
  float missileZOffsetPerSegment = 1.0f;
  engine::Vector3 rocketSegmentInitPosition{0.0f};
  engine::Vector3 rocketSegmentInitRotation{0.0f};
  float rocketZOffsetPerSegment = 1.0f;
  // Construction and run time.
  engine::Ref<Rocket> rocket;
  std::shared_ptr<UserData> userData;
  engine::Ref<FollowCamera> followCamera;
  engine::Ref<Character> player;
  int segments = 0;
  bool onConstruct = false;
  std::shared_ptr<RocketStatsViewData> rocketStatsViewData = std::make_shared<RocketStatsViewData>();
  ProducePlaceConfig config;
  int allProductPlacesAmount = 1;
  int distancePlacesAmount = 1;
  int radiusPlacesAmount = 1;
  int damagePlacesAmount = 1;

  void Construct(Rocket* rocket, const ProducePlaceConfig& config, std::shared_ptr<UserData> userData,
                 const std::shared_ptr<RockerUpgrader>& rockerUpgrader, FollowCamera* followCamera, Character* player);
  void AddSegment();
  void Upgrade();
  void OnProductConsume(Product* product);
  int EmptyPlacesAmount() const;
  void ShowInfo(engine::Collider& other);
  void HideInfo(engine::Collider& other);
  void OpenRocketSegments();
  void OpenGates();
  void CloseGates();
  void OpenGatesFX();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PublishStats();
  void SubscribeStations(bool subscribe);

  std::weak_ptr<RockerUpgrader> upgrader_;
  bool volumeSubscribed_ = false;
};

}  // namespace game
