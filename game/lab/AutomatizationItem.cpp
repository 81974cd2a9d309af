/*
 * Carries products from a DistributePlace to a ConsumePlace. Construct must come first: it looks
 * up both stations and leaves the state that lets Update work. Update then runs or stops the belt
 * by the receiver's free places and calls PlaceToPath, which takes a product and schedules the
 * arm's tweens; these lead to PutOnBelt, and the end of the path to OnFinish. amountInPath covers
 * a product from the moment it is taken until the belt ends, while isBusy and delay hold back the
 * next pick.
 */
#include "game/lab/AutomatizationItem.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/Product.hpp"

namespace game {

void AutomatizationItem::Construct(const PlacesFactory& factory) {
  DistributePlace* supplier = nullptr;
  ConsumePlace* receiver = nullptr;
  // Both pointers start as null and are tested below in place of the return values.
  factory.TryGetDistributePlaceOfType(distributorPlaceId, productType, supplier);
  factory.TryGetConsumePlaceOfType(consumerPlaceId, productType, receiver);
  if (!supplier || !receiver) {
    engine::Log::Error("automation arm " + distributorPlaceId + " -> " + consumerPlaceId +
                       ": a station is missing; the arm stands still");
  }
  distributePlace = supplier;
  consumePlace = receiver;
  amountInPath = 0;
  // Without both stations the arm stays idle instead of reaching for nothing.
  state = supplier && receiver ? AutomatizationState::WaitSpawnProduct : AutomatizationState::NON;
  // Read before any tween moves the hand, since PlaceToPath sends the hand back to this point.
  if (ikTarget) ikTargetInitPosition = ikTarget->position();
  products.clear();
  // SetBeltScroll reads currentSpeed, so this has to be set first.
  currentSpeed = speed;
  SetBeltScroll();
}

void AutomatizationItem::SetBeltScroll() {
  for (const auto& renderer : renderers) {
    if (renderer) renderer->material().SetVector(baseMapSc, engine::Vector4(0.0f, currentSpeed, 0.0f, 0.0f));
  }
}

void AutomatizationItem::Update(float) {
  if (state == AutomatizationState::NON) return;
  ConsumePlace* receiver = consumePlace.Get();
  if (!receiver) return;
  const int free = receiver->emptyPlacesAmount;
  // Recomputed on each update, so a Process set by PlaceToPath lasts only until the next one. With
  // 2 free places and 1 product under way the arm may feed; with 2 under way it waits. With none
  // free, 0 >= 0 also gives Process.
  state = amountInPath >= free ? AutomatizationState::Process : AutomatizationState::WaitSpawnProduct;
  if (free != 0) {
    Run();
  } else {
    Stop();
  }
  if (state != AutomatizationState::Process) PlaceToPath();
}

void AutomatizationItem::Run() {
  // Skips the work when the belt already moves at this speed, so followers and materials are
  // touched only on a change.
  if (std::fabs(currentSpeed - speed) < kStoppedSpeed) return;
  for (const auto& follower : products) {
    if (follower) follower->speed = speed;
  }
  currentSpeed = speed;
  SetBeltScroll();
}

void AutomatizationItem::Stop() {
  if (std::fabs(currentSpeed) < kStoppedSpeed) return;
  for (const auto& follower : products) {
    if (follower) follower->speed = 0.0f;
  }
  currentSpeed = 0.0f;
  SetBeltScroll();
}

void AutomatizationItem::PlaceToPath() {
  // Counts down only on updates that reach this method, so the wait stands still while the state
  // is Process.
  if (delay > 0.0f) {
    delay -= engine().time().deltaTime;
    return;
  }
  if (isBusy) return;
  DistributePlace* supplier = distributePlace.Get();
  Product* product = nullptr;
  if (!supplier || !supplier->TryUseProduct(product) || !product) return;

  delay = kCycleDelay;
  // Counted at the pick, not at the drop on the belt, so the product in the hand already claims a
  // free place.
  amountInPath += 1;
  isBusy = true;
  state = AutomatizationState::Process;

  engine::Transform* hand = ikTarget.Get();
  engine::Transform* base = root.Get();
  if (!hand || !base) {
    // A template without an arm rig still moves the product: straight onto the belt.
    isBusy = false;
    PutOnBelt(*product);
    return;
  }
  auto& tweens = engine::TweenManager::Of(engine());
  const engine::Vector3 rest = ikTargetInitPosition;
  const engine::Vector3 release = ikTargetPathPosition ? ikTargetPathPosition->position() : rest;
  // The callbacks run later, when the product, hand or arm may be gone, so they hold Refs and test
  // them first.
  engine::Ref<Product> held = product;
  engine::Ref<engine::Transform> handRef = hand;
  // All delays count from now: reach 0 to 0.5 s, back to rest until 1.0, turn until 1.5, carry
  // until 2.5, turn back until 3.0, rest again at 3.5. Only then does isBusy clear, so the arm is
  // occupied for longer than kCycleDelay.
  tweens.PositionTo(*hand, product->transform().position(), kReachSeconds).OnComplete([held, handRef] {
    if (!held || !handRef) return;
    // As a child of the hand the product follows the hand's later tweens, while the local tween
    // draws it to the hand's origin.
    held->transform().SetParent(handRef.Get(), true);
    engine::TweenManager::Of(held->engine()).LocalPositionTo(held->transform(), engine::Vector3(0.0f), kGripSeconds);
  });
  tweens.PositionTo(*hand, rest, kReachSeconds).SetDelay(kReachSeconds);
  tweens.LocalRotationTo(*base, engine::Vector3(0.0f, 180.0f, 0.0f), kTurnSeconds, engine::RotateMode::Beyond360)
      .SetDelay(2.0f * kReachSeconds);
  engine::Ref<AutomatizationItem> self = this;
  tweens.PositionTo(*hand, release, kCarrySeconds).SetDelay(3.0f * kReachSeconds).OnComplete([self, held] {
    if (self && held) self->PutOnBelt(*held.Get());
  });
  tweens.LocalRotationTo(*base, engine::Vector3(0.0f), kTurnSeconds, engine::RotateMode::Beyond360)
      .SetDelay(3.0f * kReachSeconds + kCarrySeconds);
  tweens.PositionTo(*hand, rest, kReachSeconds).SetDelay(4.0f * kReachSeconds + kCarrySeconds).OnComplete([self] {
    if (!self) return;
    self->isBusy = false;
    engine::Log::Info(kCompleteLog);
  });
}

void AutomatizationItem::PutOnBelt(Product& product) {
  // A tween still running on the product would compete with the path follower for its position.
  engine::TweenManager::Of(engine()).Kill(product.transform());
  product.transform().SetParent(nullptr, true);
  auto* follower = product.gameObject().AddComponent<engine::PathFollower>();
  follower->beltPath = beltPath;
  follower->endOfPathInstruction = engine::PathEnd::Stop;
  // Takes the belt's present speed, not the configured one: a product dropped on a halted belt
  // stands still until Run sets its speed.
  follower->speed = currentSpeed;
  // Raises the product by half its height, so one 0.4 high is carried 0.2 above the path.
  follower->offset = engine::Vector3(0.0f, product.height * 0.5f, 0.0f);
  follower->onFinish.Subscribe(this, &AutomatizationItem::OnFinish);
  follower->StartFollow();
  products.emplace_back(follower);
}

void AutomatizationItem::OnFinish(engine::PathFollower& follower) {
  amountInPath -= 1;
  Product* product = follower.GetComponent<Product>();
  if (!product) return;
  for (size_t i = 0; i < products.size(); ++i) {
    if (products[i].Get() == &follower) {
      products.erase(products.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  follower.onFinish.Unsubscribe(this, &AutomatizationItem::OnFinish);
  // Removes only the follower component; the product itself goes on to the receiver.
  engine::Destroy(&follower);
  ConsumePlace* receiver = consumePlace.Get();
  // A product that the receiver is not there for, or refuses, is destroyed with its whole object
  // so that it doesn't stay at the end of the belt.
  if (!receiver || !receiver->TryPlaceProduct(product)) engine::Destroy(&product->gameObject());
}

}  // namespace game
