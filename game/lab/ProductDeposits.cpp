/*
 * Turns a bound worker's animation events into loose product items. OnActorEnter and OnActorExit
 * bind and release one worker, and the subscription to its events begins and ends with that
 * binding. SpawnProduct and Update share mined, which is both the number of chunks knocked off and
 * the index of the next one to go. SpawnProduct raises it, and Update returns it to zero when the
 * countdown has run out.
 */
#include "game/lab/ProductDeposits.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {
constexpr float kShakeDuration = 0.75f;
constexpr int kShakeVibrato = 8;
constexpr float kShakeElasticity = 0.0f;
const engine::Vector3 kShakePunch(0.0f, 0.25f, 0.0f);
constexpr float kThrowHeight = 1.0f;
constexpr float kTinyDirection = 1e-5f;
}  // namespace

void ProductDeposits::Construct(std::shared_ptr<PlacesFactory> factory) {
  this->factory = std::move(factory);
  mined = 0;
  respawnTimer = respawnDelay;
}

void ProductDeposits::OnEnable() {
  if (TriggerEventsProvider* volume = eventsProvider.Get()) {
    volume->SubscribeEnter(this, &ProductDeposits::OnActorEnter);
    volume->SubscribeExit(this, &ProductDeposits::OnActorExit);
  }
}

void ProductDeposits::OnDisable() {
  if (TriggerEventsProvider* volume = eventsProvider.Get()) {
    volume->UnsubscribeEnter(this, &ProductDeposits::OnActorEnter);
    volume->UnsubscribeExit(this, &ProductDeposits::OnActorExit);
  }
}

void ProductDeposits::OnDestroy() {
  if (Character* bound = worker.Get()) bound->onAnimationEvent.Unsubscribe(this, &ProductDeposits::SpawnProduct);
  worker.Reset();
}

void ProductDeposits::OnActorEnter(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  // The deposit serves one worker at a time, so another who enters while one is bound is ignored.
  if (!character || worker || !character->CanWork()) return;
  worker = character;
  character->onAnimationEvent.Subscribe(this, &ProductDeposits::SpawnProduct);
  // An exhausted deposit still binds the worker but leaves the animation off; Update switches it
  // on after the regrowth.
  if (mined < PartCount()) character->SetMining(animationBoolName, true);
}

void ProductDeposits::OnActorExit(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  // Someone who was turned away on entering must not release the bound worker on leaving.
  if (!character || worker.Get() != character) return;
  worker.Reset();
  character->onAnimationEvent.Unsubscribe(this, &ProductDeposits::SpawnProduct);
  character->SetMining(animationBoolName, false);
}

void ProductDeposits::SpawnProduct(const std::string&) {
  // A late event after the last chunk does nothing, which also keeps the index into parts in
  // range.
  if (mined >= PartCount()) return;
  auto& tweens = engine::TweenManager::Of(engine());
  if (engine::Transform* shaken = partsParent.Get()) {
    // A strike can come before the last shake has ended, and two tweens must not drive the same
    // scale.
    attackImpact.Kill(false);
    attackImpact = tweens.PunchScale(*shaken, kShakePunch, kShakeDuration, kShakeVibrato, kShakeElasticity);
  }
  const engine::Vector3 origin = transform().position();
  // Without an item there is no sound or throw, but the strike still costs a chunk.
  if (Product* item = factory ? factory->JustSpawnProduct(type) : nullptr) {
    if (const auto strike = MiningCueFor(type)) PlaySound(engine(), *strike, origin);
    item->transform().SetPosition(origin);
    engine::Vector2 direction = engine().random().InsideUnitCircle();
    const float length = glm::length(direction);
    // Dividing by the length leaves the distance to the range alone: (0.3, 0.4) becomes (0.6,
    // 0.8), and at 2.5 units the item lands 1.5 along x and 2 along z. A vector too short to
    // divide becomes zero, so the item comes down where it started.
    direction = length > kTinyDirection ? direction / length : engine::Vector2(0.0f);
    const float distance = engine().random().Range(kThrowMinDistance, kThrowMaxDistance);
    tweens.Jump(item->transform(), origin + engine::Vector3(direction.x * distance, 0.0f, direction.y * distance),
                kThrowHeight, 1, kThrowDuration);
  }
  if (engine::GameObject* chunk = parts[static_cast<size_t>(mined)].Get()) chunk->SetActive(false);
  ++mined;
  if (mined >= PartCount()) {
    if (Character* bound = worker.Get()) bound->SetMining(animationBoolName, false);
    if (respawnable) respawnTimer = respawnDelay;
  }
}

void ProductDeposits::Update(float deltaTime) {
  // The countdown starts with the first missing chunk, so a partly mined deposit is refilled too.
  if (mined < 1) return;
  respawnTimer -= deltaTime;
  if (respawnTimer > 0.0f) return;
  respawnTimer = respawnDelay;
  Regrow();
  if (Character* bound = worker.Get()) bound->SetMining(animationBoolName, true);
  mined = 0;
}

void ProductDeposits::Regrow() {
  auto& tweens = engine::TweenManager::Of(engine());
  for (const auto& part : parts) {
    engine::GameObject* chunk = part.Get();
    if (!chunk) continue;
    // The full size must be read before the scale is set to zero, as it is the target of the
    // tween. Chunks still standing shrink and grow along with the missing ones.
    const engine::Vector3 scale = chunk->transform().localScale();
    chunk->transform().SetLocalScale(engine::Vector3(0.0f));
    tweens.ScaleTo(chunk->transform(), scale, kRegrowDuration);
    chunk->SetActive(true);
  }
}

}  // namespace game
