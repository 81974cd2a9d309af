#pragma once
// The worker the player steers with the joystick: walks relative to the camera's heading in the
// physics step, carries the stack on its back, hands products to the places that ask for them, pays
// soft money, plays its work and carry animations and points a guidance arrow at a target.
//
// The places decide when products move; the worker offers the operations they call. Its animator's
// events reach the handlers AnimationEvent, IsGrounded, IsJump, IsAttack and ShowWeapon.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "game/data/Config.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/lab/Product.hpp"

namespace game {

class UIService;
class UserData;

class Character final : public engine::Component {
 public:
  static constexpr float kDeadZone = 0.1f;       // joystick deflection that moves nothing
  static constexpr float kArrowTurnRate = 7.0f;  // per second
  static constexpr float kArrowHideDistance = 5.0f;
  static constexpr float kMaxMarkerDrop = 0.6f;  // the full marker sits this far below the next place
  static constexpr float kLandSquash = 0.3f;        // a product landing on the stack: share of its size
  static constexpr float kLandSquashSeconds = 0.25f;
  static constexpr const char* kSpeedParameter = "Speed";
  static constexpr const char* kCarryParameter = "Carry";
  static constexpr const char* kAnimationEventLog = "AnimationEvent";

  using DropAction = std::function<void(Product*)>;

  // Scene settings (the figure's template).
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::Transform> carrySpawnPoint;
  engine::Ref<engine::Transform> moneySpawnPoint;
  float currentMovementSpeed = 0.0f;
  engine::Ref<engine::ParticleEffect> dustClouds;
  engine::Ref<engine::ParticleEffect> groundedClouds;
  engine::Ref<engine::ParticleEffect> jumpClouds;
  engine::Ref<engine::ParticleEffect> attackEffects;
  engine::Ref<engine::Transform> weapon;
  engine::Event<const std::string&> onAnimationEvent;
  engine::Event<Product*> onCarryProduct;
  engine::Event<Product*> onDropProduct;
  engine::Ref<engine::GameObject> maxFX;
  // What the worker cannot walk through: solid colliders on these physics layers hold him (he
  // slides along them), a round body of bodyRadius at bodyHeight above his feet. None by default.
  std::uint32_t blockingLayers = 0;
  float bodyRadius = 0.4f;
  float bodyHeight = 0.5f;

  // Handed over by the lab in Construct.
  engine::Ref<engine::Camera> camera;
  std::shared_ptr<CharacterProductsData> productsData;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<UIService> uiService;
  CharacterConfig config;
  int speedParam = engine::Animator::StringToHash(kSpeedParameter);
  int carryParam = engine::Animator::StringToHash(kCarryParameter);
  engine::Vector3 currentPlaceOffset{0.0f};
  engine::Ref<engine::GameObject> arrowTarget;

  void Construct(engine::Camera* camera, std::shared_ptr<CharacterProductsData> productsData,
                 std::shared_ptr<UserData> userData, std::shared_ptr<UIService> uiService,
                 const CharacterConfig& config);

  // Callers make sure first that there is an empty slot.
  void Carry(Product* product, float productJumpDuration);
  // Drops the lowest product of one of the kinds; the action takes it over.
  bool Drop(const std::vector<ProductType>& types, const DropAction& dropAction);
  // Drops the top product; neither hides the full marker nor raises onDropProduct.
  bool DropLast(const DropAction& dropAction);

  bool HasEmptySlot() const { return productsData && productsData->HasEmptySlot(); }
  bool CanWork() const { return State() == CharacterProduceState::Idle; }
  bool CanCarry() const { return State() != CharacterProduceState::Work; }
  CharacterProduceState State() const { return productsData ? productsData->state : CharacterProduceState::Idle; }
  void SetState(CharacterProduceState state);
  void SetMining(const std::string& boolName, bool start);

  int SoftMoney() const;
  bool HasSoftMoney(int value) const { return SoftMoney() >= value; }
  // Shows the new amount at once; the caller saves.
  void SpendSoftMoney(int value);

  void LookArrow(engine::GameObject* target);
  void HideArrow(engine::GameObject* target);

  // Animation event handlers.
  void AnimationEvent(const std::string& value);
  void IsGrounded();
  void IsJump();
  void IsAttack();
  void ShowWeapon();

 protected:
  void Start() override;
  void FixedUpdate(float dt) override;

 private:
  void TurnArrow(float dt);
  void Move(float dt);
  void KeepOutOfSolids();
  void Restack();
  void SetCarryFlag(bool carrying);
};

}  // namespace game
