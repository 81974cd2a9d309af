/*
 * Runs the launch button from the moment the rocket is ready until the scene changes. Fill arms
 * it, a worker stepping in starts a countdown, and Update carries the state on to Launch, which
 * only starts the worker's animation. The scene change waits for a named event from that
 * animation, heard through a subscription made on entering and dropped on leaving. That event
 * leads either to the world scene or, with fakeGlobalMapState set, to a payout and back to a lab.
 */
#include "game/lab/Launcher.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/SceneNames.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/LiftOff.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {
const engine::Vector3 kSunkButton(0.0f, -1.0f, 0.0f);
const engine::Vector3 kTickPunch(0.002f);
constexpr float kTickSeconds = 0.2f;
constexpr int kTickVibrato = 10;
constexpr float kTickElasticity = 0.0f;
// Halfway between the raised button at 0 and kSunkButton at -1.
constexpr float kPressDepth = -0.5f;
constexpr float kPressSeconds = 0.5f;
constexpr float kPressDelay = 1.0f;
}  // namespace

void Launcher::Construct(std::shared_ptr<RocketData> rocket, std::shared_ptr<UserData> user) {
  rocketData = std::move(rocket);
  userData = std::move(user);
}

// Puts the button in its sunken, unlabelled look without animation; it stays so until Fill is
// called.
void Launcher::Awake() {
  state = LauncherState::Empty;
  if (button) button->SetLocalPosition(kSunkButton);
  CloseBubble();
  if (text) text->SetActive(false);
}

void Launcher::OnEnable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->SubscribeEnter(this, &Launcher::OnActorEnter);
    volume->SubscribeExit(this, &Launcher::OnActorExit);
  }
}

void Launcher::OnDisable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->UnsubscribeEnter(this, &Launcher::OnActorEnter);
    volume->UnsubscribeExit(this, &Launcher::OnActorExit);
  }
}

void Launcher::CloseBubble() {
  engine::GameObject* bubble = timerCanvas.Get();
  if (!bubble) return;
  auto& tweens = engine::TweenManager::Of(engine());
  tweens.Kill(bubble->transform());
  // The bubble is switched off only after it has shrunk, and the Ref covers a bubble destroyed in
  // the meantime.
  engine::Ref<engine::GameObject> hide = bubble;
  tweens.ScaleTo(bubble->transform(), 0.0f, kBubbleCloseSeconds).SetEase(engine::Ease::InQuart).OnComplete([hide] {
    if (hide) hide->SetActive(false);
  });
}

void Launcher::Fill() {
  // Only the first call counts; a repeated one would read a text scale that may still be growing
  // and restart the button's rise.
  if (state != LauncherState::Empty) return;
  auto& tweens = engine::TweenManager::Of(engine());
  if (engine::GameObject* shown = text.Get()) {
    shown->SetActive(true);
    // The resting scale must be read before it is set to zero, as it is the size the text grows
    // back to.
    const engine::Vector3 scale = shown->transform().localScale();
    shown->transform().SetLocalScale(engine::Vector3(0.0f));
    tweens.ScaleTo(shown->transform(), scale, kTextGrowSeconds).SetEase(engine::Ease::OutCubic);
  }
  if (engine::Transform* pad = button.Get()) {
    tweens.Kill(*pad);
    tweens.LocalPositionTo(*pad, engine::Vector3(0.0f), kButtonRiseSeconds).SetEase(engine::Ease::OutBounce);
  }
  state = LauncherState::WaitCharacters;
}

void Launcher::OnActorEnter(engine::Collider& other) {
  // The countdown belongs to whoever starts it: further enter events are ignored until the state
  // is WaitCharacters again, so the animation event is not subscribed twice.
  if (state != LauncherState::WaitCharacters) return;
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  if (!actor) actor = character;
  character->onAnimationEvent.Subscribe(this, &Launcher::OnAnimationEvent);
  state = LauncherState::WaitDelay;
  if (engine::GameObject* bubble = timerCanvas.Get()) {
    bubble->SetActive(true);
    auto& tweens = engine::TweenManager::Of(engine());
    // Stops a closing tween that may still be running, which would shrink the bubble again and
    // then hide it.
    tweens.Kill(bubble->transform());
    tweens.ScaleTo(bubble->transform(), kBubbleScale, kBubbleOpenSeconds).SetEase(showBubble);
  }
  stayToLaunchTimer = stayToLaunchDuration;
  // CountDown plays a sound only when the number falls, so the opening number needs its own.
  PlaySound(engine(), SoundCue::CountdownTick, transform().position());  // the first number
}

void Launcher::OnActorExit(engine::Collider& other) {
  if (state == LauncherState::Empty) return;
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  actor.Reset();
  // From here the launch event is no longer heard, so the worker has to stay inside until the
  // animation has sent it.
  character->onAnimationEvent.Unsubscribe(this, &Launcher::OnAnimationEvent);
  state = LauncherState::WaitCharacters;
  CloseBubble();
  stayToLaunchTimer = stayToLaunchDuration;
}

void Launcher::Update(float deltaTime) {
  switch (state) {
    case LauncherState::WaitDelay:
      CountDown(deltaTime);
      break;
    case LauncherState::Launch:
      Launch();
      break;
    default:
      break;
  }
}

void Launcher::CountDown(float deltaTime) {
  stayToLaunchTimer -= deltaTime;
  // A remainder of 2.6 shows 3, 2.5 shows 2 and 0.5 shows 0, so the go text and its sound come
  // half a second before the launch.
  currentNumber = static_cast<int>(std::nearbyint(stayToLaunchTimer));  // halves go to the even neighbour
  if (currentNumber < oldNumber) {
    PlaySound(engine(), currentNumber == 0 ? SoundCue::CountdownGo : SoundCue::CountdownTick, transform().position());
    if (engine::GameObject* bubble = timerCanvas.Get()) {
      engine::TweenManager::Of(engine()).PunchScale(bubble->transform(), kTickPunch, kTickSeconds, kTickVibrato,
                                                    kTickElasticity);
    }
  }
  oldNumber = currentNumber;
  if (engine::ui::Label* label = timerText.Get()) {
    label->SetText(currentNumber == 0 ? kGoText : std::to_string(currentNumber));
  }
  if (stayToLaunchTimer <= 0.0f) {
    CloseBubble();
    // Launch runs on the next Update, not in this call.
    state = LauncherState::Launch;
  }
}

// Runs for a single frame, because it ends by setting Launched, a state Update ignores.
void Launcher::Launch() {
  CloseBubble();
  PlaySound(engine(), SoundCue::Launch);
  if (Character* presser = actor.Get()) {
    if (engine::Animator* animator = presser->animator.Get()) animator->SetTrigger(triggerAnimationName);
  }
  if (engine::Transform* pad = button.Get()) {
    // Two yoyo loops make one press: after a second's wait the button goes down to -0.5 in half a
    // second and returns to its start in another.
    engine::TweenManager::Of(engine())
        .LocalPositionTo(*pad, engine::TweenAxis::Y, kPressDepth, kPressSeconds)
        .SetDelay(kPressDelay)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  state = LauncherState::Launched;
}

// Uses the fallback name when there is no store or no saved lab. Either name then goes through
// RegisteredLabOrFirst together with the scene list instead of being loaded directly.
std::string Launcher::LabToReopen() const {
  const auto* store = engine().Get<engine::PreferenceStore>();
  const std::string stored =
      store && store->HasKey(kIdleGameSceneKey) ? store->GetString(kIdleGameSceneKey) : kFallbackLabScene;
  return RegisteredLabOrFirst(engine().scenes(), stored);
}

void Launcher::OnAnimationEvent(const std::string& value) {
  // The worker's animations may send other events through the same channel; only the configured
  // key goes on.
  if (value != launchAnimationEventKey) return;
  if (!fakeGlobalMapState) {
    // The callback captures the engine and not the launcher, since it runs when the show ends and
    // needs nothing else.
    engine::Engine* world = &engine();
    if (LiftOff* show = liftOff.Get()) {
      show->Play([world] { world->scenes().LoadScene(kWorldScene); });
    } else {
      world->scenes().LoadScene(kWorldScene);
    }
    return;
  }
  if (userData && rocketData) {
    // Each figure is turned into money at its own rate and the three amounts are added in one
    // step. Saving must come before LoadScene, because the lab reads its progress from the store
    // when it starts.
    userData->softMoney = AddMoney(userData->softMoney, MoneyFor(rocketData->radius, moneyPerRadius) +
                                                            MoneyFor(rocketData->distance, moneyPerDistance) +
                                                            MoneyFor(rocketData->damage, moneyPerDamage));
    userData->Save();
  }
  engine().scenes().LoadScene(LabToReopen());
}

}  // namespace game
