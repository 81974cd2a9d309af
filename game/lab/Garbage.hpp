#pragma once
// The bin: a worker who steps in with products sees a short countdown in a bubble; then the bin
// takes the products off the stacks of the workers standing in it, top first, one per cooldown,
// and throws each in a spinning jump into the bin, where it is destroyed.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/Product.hpp"

namespace game {

class Character;

enum class GarbageState {
  NON = 0,
  WaitCharacters = 1,
  WaitDelay = 2,
  DropGarbage = 3,
};

class Garbage : public engine::Component {
 public:
  static constexpr float kBubbleScale = 0.004f;
  static constexpr const char* kGoText = "<size=70%>GO!";

  // Editor values.
  engine::Ref<TriggerEventsProvider> provider;
  float cooldown = 0.2f;
  float productJumpDuration = 0.25f;
  engine::Ref<engine::Transform> jumpPoint;
  engine::Ref<engine::Transform> view;
  engine::Ref<engine::ParticleEffect> effects;
  float stayToDestroyDuration = 2.0f;
  engine::Ref<engine::GameObject> timerCanvas;
  engine::AnimationCurve showBubble = engine::AnimationCurve::Linear();
  engine::Ref<engine::ui::Label> timerText;
  // Run time.
  float stayToDestroyTimer = 0.0f;
  GarbageState state = GarbageState::NON;
  std::vector<engine::Ref<Character>> consumers;
  float delay = 0.0f;
  engine::TweenHandle tweener;
  int oldNumber = 1;
  int currentNumber = 0;

  void OnActorEnter(engine::Collider& other);
  void OnActorExit(engine::Collider& other);
  void ConsumeProduct(Product* product);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  void CloseBubble();
  void CountDown(float deltaTime);
  void DropNext(float deltaTime);
};

}  // namespace game
