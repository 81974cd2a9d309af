/*
 * Drives the worker: each fixed step turns the guide arrow, moves him by the input axes and pushes
 * him out of solids. Carry, Drop and DropLast change the shared productsData and keep the visible
 * stack in step with it through currentPlaceOffset, the local spot for the next product. Construct
 * has to supply productsData first, as without it nothing can be carried or dropped. Animation
 * events start effects or are passed on to subscribers.
 */
#include "game/lab/Character.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/data/UserData.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kWeaponShowDuration = 0.05f;
constexpr float kWeaponHideAfter = 0.3f;
}  // namespace

void Character::Construct(engine::Camera* camera, std::shared_ptr<CharacterProductsData> productsData,
                          std::shared_ptr<UserData> userData, std::shared_ptr<UIService> uiService,
                          const CharacterConfig& config) {
  this->camera = camera;
  this->productsData = std::move(productsData);
  this->userData = std::move(userData);
  this->uiService = std::move(uiService);
  this->config = config;
  if (engine::GameObject* a = arrow.Get()) {
    a->SetActive(false);
    // Detached from the worker so that it doesn't turn with him; TurnArrow brings it back to his
    // position while it is shown.
    a->transform().SetParent(nullptr, true);
  }
  if (engine::GameObject* marker = maxFX.Get()) marker->SetActive(false);
}

void Character::Start() {
  engine::Animator* figure = animator.Get();
  // Handlers are added only for an animator on this same object; with one elsewhere, its events do
  // not reach these methods.
  if (!figure || &figure->gameObject() != &gameObject()) return;
  figure->AddEventHandler(this, "AnimationEvent", &Character::AnimationEvent);
  figure->AddEventHandler(this, "IsGrounded", &Character::IsGrounded);
  figure->AddEventHandler(this, "IsJump", &Character::IsJump);
  figure->AddEventHandler(this, "IsAttack", &Character::IsAttack);
  figure->AddEventHandler(this, "ShowWeapon", &Character::ShowWeapon);
}

void Character::FixedUpdate(float dt) {
  TurnArrow(dt);
  Move(dt);
  // Comes after Move, so a step into a wall is corrected before the fixed step ends.
  KeepOutOfSolids();
}

// Also while standing: a building that grows in around the worker pushes him out of its way.
void Character::KeepOutOfSolids() {
  if (blockingLayers == 0) return;
  const engine::Vector3 up(0.0f, bodyHeight, 0.0f);
  const engine::Vector3 body = transform().position() + up;
  // The test is made bodyHeight above the worker's position; the same offset is taken off again
  // afterwards, so only the push itself moves him.
  const engine::Vector3 free = engine::PhysicsWorld::Of(engine()).PushOutSideways(body, bodyRadius, blockingLayers);
  if (free != body) transform().SetPosition(free - up);
}

void Character::TurnArrow(float dt) {
  engine::GameObject* a = arrow.Get();
  engine::GameObject* target = arrowTarget.Get();
  if (!a || !a->activeSelf() || !target) return;
  engine::Transform& t = a->transform();
  const Vector3 toTarget = target->transform().position() - t.position();
  Quaternion look = engine::math::LookRotation(toTarget, t.up());
  t.SetPosition(transform().position());
  look.x = 0.0f;
  look.z = 0.0f;
  // Without x and z only the turn about the vertical axis is left, and it must be brought back to
  // unit length: w 0.6 and y 0.3 have length 0.671 and become 0.894 and 0.447. A length near 0
  // can't be divided by, so no turn is used then.
  const float length = std::sqrt(look.w * look.w + look.y * look.y);
  look = length > engine::math::Epsilon ? Quaternion(look.w / length, 0.0f, look.y / length, 0.0f)
                                        : engine::math::Identity();
  t.SetRotation(engine::math::Lerp(t.rotation(), look, kArrowTurnRate * dt));
  // Compares squared distances, which saves a square root and gives the same answer.
  if (engine::math::SqrMagnitude(transform().position() - target->transform().position()) <
      kArrowHideDistance * kArrowHideDistance) {
    HideArrow(target);
  }
}

void Character::Move(float dt) {
  const engine::Input* input = engine().Get<engine::Input>();
  const float h = input ? input->GetAxis("Horizontal") : 0.0f;
  const float v = input ? input->GetAxis("Vertical") : 0.0f;
  const float a = h * h + v * v;
  // The length of the input sets the pace: axes of 0.3 and 0.4 give 0.5, half of config.speed.
  currentMovementSpeed = std::sqrt(a);
  if (a > kDeadZone * kDeadZone) {
    // Only the camera's heading is used, so its downward tilt does not slant the movement into the
    // ground.
    const float heading = camera ? engine::math::EulerAngles(camera->transform().rotation()).y : 0.0f;
    const Vector3 direction = engine::math::Normalized(
        engine::math::Rotate(engine::math::AngleAxis(heading, engine::math::Up()), Vector3(h, 0.0f, v)));
    // Has to precede the move, which goes along the forward direction this rotation sets.
    transform().SetRotation(engine::math::LookRotation(direction));
    transform().SetPosition(transform().position() +
                            transform().forward() * (currentMovementSpeed * config.speed * dt));
  } else {
    // Input inside the dead zone must count as standing still for the animator and the dust below
    // too.
    currentMovementSpeed = 0.0f;
  }
  if (engine::Animator* figure = animator.Get()) figure->SetFloat(speedParam, currentMovementSpeed);
  if (engine::ParticleEffect* dust = dustClouds.Get()) {
    if (currentMovementSpeed > kDeadZone) {
      if (!dust->isPlaying()) dust->Play();
    } else if (dust->isPlaying()) {
      dust->Stop();
    }
  }
}

void Character::Carry(Product* product, float productJumpDuration) {
  if (!product || !productsData) return;
  engine::Transform& item = product->transform();
  engine::Transform* anchor = carrySpawnPoint ? carrySpawnPoint.Get() : &transform();
  // Parented before the tweens start, because their targets are local to the anchor.
  item.SetParent(anchor, true);
  auto& tweens = engine::TweenManager::Of(engine());
  // Old tweens are ended before the new ones are added, as this call would otherwise end those as
  // well.
  tweens.Kill(item);
  engine::Engine* world = &engine();
  const engine::Vector3 rest = item.localScale();
  tweens.LocalJump(item, currentPlaceOffset, 1.0f, 1, productJumpDuration).OnComplete([world, &item, rest] {
    PlaySound(*world, SoundCue::StackLand, item.position());  // a jump cut short lands nowhere: no sound
    // It lands with a squash and a stretch.
    engine::TweenManager::Of(*world).PunchScale(item, rest * engine::Vector3(kLandSquash, -kLandSquash, kLandSquash),
                                                kLandSquashSeconds, 3, 0.6f);
  });
  tweens.LocalRotationTo(item, engine::math::Identity(), productJumpDuration);
  // Raised only after the jump has received its target. With heights of 0.3 the first product
  // lands at 0, the second at 0.3, and the offset is then 0.6.
  currentPlaceOffset.y += product->height;
  SetCarryFlag(true);
  productsData->Carry(product);
  onCarryProduct.Invoke(product);
  if (engine::GameObject* marker = maxFX.Get()) {
    // The offset already includes the new product, so the marker is placed from the top of the
    // stack, lowered by kMaxMarkerDrop.
    marker->transform().SetPosition(anchor->position() + currentPlaceOffset + Vector3(0.0f, -kMaxMarkerDrop, 0.0f));
    marker->SetActive(productsData->currentCarryAmount >= productsData->maxCarryAmount);
  }
}

bool Character::Drop(const std::vector<ProductType>& types, const DropAction& dropAction) {
  Product* product = nullptr;
  if (!productsData || !productsData->TryDropProduct(types, product)) return false;
  if (dropAction) dropAction(product);
  SetCarryFlag(productsData->currentCarryAmount > 0);
  // The dropped product may have come from the middle of the stack, so the others are set anew to
  // close the gap.
  Restack();
  if (engine::GameObject* marker = maxFX.Get()) marker->SetActive(false);
  onDropProduct.Invoke(product);
  return true;
}

// Takes no list of types and does not invoke onDropProduct, so a listener to that event isn't told
// of this drop.
bool Character::DropLast(const DropAction& dropAction) {
  Product* product = nullptr;
  if (!productsData || !productsData->TryDropLastProduct(product)) return false;
  if (dropAction && product) dropAction(product);
  SetCarryFlag(productsData->currentCarryAmount > 0);
  Restack();
  return true;
}

// Rebuilds the stack from the anchor upwards and leaves currentPlaceOffset at its new top for the
// next Carry. It uses productsData unchecked, so callers test it first, as Drop and DropLast do.
void Character::Restack() {
  currentPlaceOffset = Vector3(0.0f);
  auto& tweens = engine::TweenManager::Of(engine());
  for (const auto& carried : productsData->carriedProducts) {
    Product* product = carried.Get();
    if (!product) continue;
    // A jump still on its way would carry the product back to its old place.
    if (tweens.Kill(product->transform()) > 0) {
      product->transform().SetLocalRotation(engine::math::Identity());
      product->transform().SetLocalScale(engine::Vector3(1.0f));  // a landing's squash cut short
    }
    product->transform().SetLocalPosition(currentPlaceOffset);
    currentPlaceOffset.y += product->height;
  }
}

void Character::SetCarryFlag(bool carrying) {
  if (engine::Animator* figure = animator.Get()) figure->SetBool(carryParam, carrying);
}

void Character::SetState(CharacterProduceState state) {
  if (productsData) productsData->state = state;
}

void Character::SetMining(const std::string& boolName, bool start) {
  if (productsData) {
    // Starting gives Work; stopping gives Idle with empty hands and Carry otherwise, so a worker
    // who mined with a load returns to carrying it.
    productsData->state = start                                   ? CharacterProduceState::Work
                          : productsData->carriedProducts.empty() ? CharacterProduceState::Idle
                                                                  : CharacterProduceState::Carry;
  }
  if (engine::Animator* figure = animator.Get(); figure && !boolName.empty()) figure->SetBool(boolName, start);
}

int Character::SoftMoney() const { return userData ? userData->softMoney : 0; }

// Changes the balance in memory and on the screen. It neither compares value with the balance nor
// calls Save, so a caller has to see to both.
void Character::SpendSoftMoney(int value) {
  if (!userData) return;
  userData->softMoney -= value;
  if (uiService && uiService->idleGameScreenViewData)
    uiService->idleGameScreenViewData->softMoney.Value(userData->softMoney);
}

void Character::LookArrow(engine::GameObject* target) {
  arrowTarget = target;
  if (engine::GameObject* a = arrow.Get()) a->SetActive(true);
}

void Character::HideArrow(engine::GameObject* target) {
  // Only the present target can hide the arrow: a late call for an earlier target must not switch
  // it off once it points to another.
  if (!target || arrowTarget.Get() != target) return;
  if (engine::GameObject* a = arrow.Get()) a->SetActive(false);
}

void Character::AnimationEvent(const std::string& value) {
  engine::Log::Info(kAnimationEventLog);
  if (onAnimationEvent.HasSubscribers()) onAnimationEvent.Invoke(value);
}

void Character::IsGrounded() {
  if (engine::ParticleEffect* fx = groundedClouds.Get()) fx->Play();
}

void Character::IsJump() {
  if (engine::ParticleEffect* fx = jumpClouds.Get()) fx->Play();
}

void Character::IsAttack() {
  if (engine::ParticleEffect* fx = attackEffects.Get()) fx->Play();
}

void Character::ShowWeapon() {
  engine::Transform* tool = weapon.Get();
  if (!tool) return;
  auto& tweens = engine::TweenManager::Of(engine());
  tweens.ScaleTo(*tool, 1.0f, kWeaponShowDuration).SetEase(engine::Ease::OutCubic);
  // Both tweens are started together: the weapon grows from 0 to 0.05 s, stays, and shrinks from
  // 0.3 to 0.35 s.
  tweens.ScaleTo(*tool, 0.0f, kWeaponShowDuration).SetDelay(kWeaponHideAfter).SetEase(engine::Ease::InCubic);
}

}  // namespace game
