#pragma once
// The launch pad beside the silo. Dormant, with its button sunk into the floor, until the first
// product is loaded into the rocket; then the button rises and the pad waits for the worker. A
// worker on the pad starts a countdown in a bubble; at its end the worker presses the button, and
// the press animation's "Launch" event opens the map ("World"). Flagged fakeGlobalMapState, the pad
// instead pays for the rocket's parameters and reopens the lab.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"

namespace game {

class Character;

enum class LauncherState {
  NON = 0,
  WaitCharacters = 1,
  WaitDelay = 2,
  Launch = 3,
  Launched = 4,
  Empty = 5,
};

class LiftOff;

class Launcher : public engine::Component {
 public:
  static constexpr float kBubbleScale = 0.004f;
  static constexpr float kBubbleOpenSeconds = 0.25f;
  static constexpr float kBubbleCloseSeconds = 0.15f;
  static constexpr float kTextGrowSeconds = 0.25f;
  static constexpr float kButtonRiseSeconds = 0.75f;
  static constexpr const char* kGoText = "<size=70%>GO!";
  static constexpr const char* kIdleGameSceneKey = "IdleGameScene";

  // Editor values.
  engine::Ref<TriggerEventsProvider> provider;
  engine::Ref<engine::Transform> button;
  engine::Ref<engine::GameObject> text;
  float stayToLaunchDuration = 3.0f;
  std::string triggerAnimationName = "Launch";
  engine::Ref<engine::GameObject> timerCanvas;
  engine::AnimationCurve showBubble = engine::AnimationCurve::Linear();
  engine::Ref<engine::ui::Label> timerText;
  // The rocket's lift-off, played between the press and the map (straight to the map without one).
  engine::Ref<LiftOff> liftOff;
  bool fakeGlobalMapState = false;
  float moneyPerDistance = 0.0f;
  float moneyPerDamage = 0.0f;
  float moneyPerRadius = 0.0f;
  // Run time.
  float stayToLaunchTimer = 0.0f;
  LauncherState state = LauncherState::NON;
  const std::string launchAnimationEventKey = "Launch";
  engine::Ref<Character> actor;
  std::shared_ptr<RocketData> rocketData;
  std::shared_ptr<UserData> userData;
  int oldNumber = 1;
  int currentNumber = 0;

  void Construct(std::shared_ptr<RocketData> rocketData, std::shared_ptr<UserData> userData);
  void Fill();
  void Launch();
  void OnAnimationEvent(const std::string& value);
  void OnActorEnter(engine::Collider& other);
  void OnActorExit(engine::Collider& other);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  void CloseBubble();
  void CountDown(float deltaTime);
  // The scene named under "IdleGameScene", or "Game".
  std::string LabToReopen() const;
};

}  // namespace game
