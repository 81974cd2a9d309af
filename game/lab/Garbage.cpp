/*
 * Runs a bin as a small state machine driven by trigger events and Update. Entering adds a worker
 * to consumers and, if the bin was idle, starts the countdown; when that ends, Update asks the
 * listed workers for one product at a time. ConsumeProduct animates and destroys each product and
 * sets the delay before the next. The last worker to leave puts the bin back to waiting, whatever
 * stage it had reached.
 */
#include "game/lab/Garbage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/Character.hpp"

namespace game {

namespace {
constexpr float kBubbleOpenDuration = 0.25f;
constexpr float kBubbleCloseDuration = 0.15f;
// Half of kBubbleScale (0.002 against 0.004), so a tick is plainly visible on the tiny bubble; a
// change to one calls for a change to the other.
const engine::Vector3 kTickPunch(0.002f);
constexpr float kTickDuration = 0.25f;
constexpr int kTickVibrato = 8;
constexpr float kTickElasticity = 0.5f;
constexpr float kThrowHeight = 3.0f;
const engine::Vector3 kLandingPunch(0.0f, -0.15f, 0.0f);
constexpr float kLandingDuration = 1.0f;
constexpr int kLandingVibrato = 6;
constexpr float kLandingElasticity = 0.1f;
}  // namespace

void Garbage::Start() {
  CloseBubble();
  state = GarbageState::WaitCharacters;
}

void Garbage::OnEnable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->SubscribeEnter(this, &Garbage::OnActorEnter);
    volume->SubscribeExit(this, &Garbage::OnActorExit);
  }
}

void Garbage::OnDisable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->UnsubscribeEnter(this, &Garbage::OnActorEnter);
    volume->UnsubscribeExit(this, &Garbage::OnActorExit);
  }
}

void Garbage::CloseBubble() {
  if (engine::GameObject* bubble = timerCanvas.Get()) {
    auto& tweens = engine::TweenManager::Of(engine());
    tweens.Kill(bubble->transform());
    tweens.ScaleTo(bubble->transform(), 0.0f, kBubbleCloseDuration).SetEase(engine::Ease::InQuart);
  }
}

void Garbage::OnActorEnter(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character || character->CanWork()) return;
  // A worker is listed once even if several enter events arrive for it.
  if (std::none_of(consumers.begin(), consumers.end(),
                   [character](const engine::Ref<Character>& c) { return c.Get() == character; })) {
    consumers.emplace_back(character);
  }
  // A worker who joins during the countdown or the dropping does not restart the timer; the
  // products are taken in the stage already running.
  if (state != GarbageState::WaitCharacters) return;
  state = GarbageState::WaitDelay;
  if (engine::GameObject* bubble = timerCanvas.Get()) {
    auto& tweens = engine::TweenManager::Of(engine());
    tweens.Kill(bubble->transform());
    tweens.ScaleTo(bubble->transform(), kBubbleScale, kBubbleOpenDuration).SetEase(showBubble);
  }
  stayToDestroyTimer = stayToDestroyDuration;
}

void Garbage::OnActorExit(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  consumers.erase(std::remove_if(consumers.begin(), consumers.end(),
                                 [character](const engine::Ref<Character>& c) { return c.Get() == character; }),
                  consumers.end());
  // While another worker is still inside, the countdown or the dropping goes on undisturbed.
  if (!consumers.empty()) return;
  state = GarbageState::WaitCharacters;
  CloseBubble();
  stayToDestroyTimer = stayToDestroyDuration;
}

void Garbage::Update(float deltaTime) {
  switch (state) {
    case GarbageState::WaitCharacters:
      return;
    case GarbageState::WaitDelay:
      CountDown(deltaTime);
      return;
    case GarbageState::DropGarbage:
    case GarbageState::NON:
      DropNext(deltaTime);
      return;
  }
}

void Garbage::CountDown(float deltaTime) {
  stayToDestroyTimer -= deltaTime;
  // With the default 2 seconds the label shows 2 down to 1.5 left, then 1, and the go text from
  // 0.5 left, because 0.5 rounds to 0.
  currentNumber = static_cast<int>(std::nearbyint(stayToDestroyTimer));  // halves go to the even neighbour
  if (currentNumber < oldNumber) {
    if (engine::GameObject* bubble = timerCanvas.Get()) {
      engine::TweenManager::Of(engine()).PunchScale(bubble->transform(), kTickPunch, kTickDuration, kTickVibrato,
                                                    kTickElasticity);
    }
  }
  // The label keeps the last number it was given, so it is written only when the number changes.
  engine::ui::Label* label = timerText.Get();
  // The empty-text test covers a first countdown whose opening number equals the initial oldNumber
  // of 1, which would otherwise leave the label blank.
  if (label && (currentNumber != oldNumber || label->text().empty())) {
    label->SetText(currentNumber == 0 ? kGoText : std::to_string(currentNumber));
  }
  oldNumber = currentNumber;
  if (stayToDestroyTimer <= 0.0f) {
    CloseBubble();
    state = GarbageState::DropGarbage;
  }
}

void Garbage::DropNext(float deltaTime) {
  // The frame that uses up the delay still returns. With a 0.2 second cooldown and frames of 0.15,
  // the delay goes to 0.05, then to -0.1, and the third frame drops.
  if (delay > 0.0f) {
    delay -= deltaTime;
    return;
  }
  // Workers are asked in the order they entered, and the first DropLast that returns true ends the
  // pass. Later workers get their turn only when those ahead return false.
  for (const auto& consumer : consumers) {
    Character* character = consumer.Get();
    if (character && character->DropLast([this](Product* p) { ConsumeProduct(p); })) return;
  }
}

void Garbage::ConsumeProduct(Product* product) {
  if (!product) return;
  auto& tweens = engine::TweenManager::Of(engine());
  engine::Transform& item = product->transform();
  engine::Transform* target = jumpPoint ? jumpPoint.Get() : &transform();
  // As a child of the target, the product can jump to local zero and land on the target's origin.
  // Older tweens are killed before the new ones start, so that they cannot pull it elsewhere.
  item.SetParent(target, true);
  tweens.Kill(item);
  engine::GameObject* object = &product->gameObject();
  tweens.LocalJump(item, engine::Vector3(0.0f), kThrowHeight, 1, productJumpDuration).OnComplete([object] {
    engine::Destroy(object);
  });
  engine::Random& random = engine().random();
  const engine::Vector3 spin(static_cast<float>(random.Range(180, 360)), static_cast<float>(random.Range(-180, 180)),
                             static_cast<float>(random.Range(0, 300)));
  // The callback holds its own Ref to the effect instead of the bin, so it does not depend on the
  // bin still existing when the product lands.
  engine::Ref<engine::ParticleEffect> burst = effects;
  tweens.LocalRotationTo(item, spin, productJumpDuration, engine::RotateMode::Beyond360).OnComplete([burst] {
    if (engine::ParticleEffect* fx = burst.Get()) fx->Play();
  });
  delay = cooldown;
  if (engine::Transform* body = view.Get()) {
    // With the default values the next throw comes before this one-second punch is over. Rewinding
    // first returns the body to its resting scale, so repeated punches do not build up a lasting
    // distortion.
    tweener.Rewind(false);
    tweener.Kill();  // rewound to its start; a paused leftover would only wait for ever
    tweener = tweens.PunchScale(*body, kLandingPunch, kLandingDuration, kLandingVibrato, kLandingElasticity)
                  .SetDelay(productJumpDuration);
  }
}

}  // namespace game
