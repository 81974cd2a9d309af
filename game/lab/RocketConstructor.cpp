/*
 * Builds the silo and rocket segment by segment and turns loaded products into rocket parameters.
 * Construct lays the segments for the saved level, and Upgrade later adds one more through the
 * same AddSegment, which hooks the new station to OnProductConsume. That handler changes the
 * shared RocketData and the fill counts, and PublishStats copies both into the view data given to
 * the widget. The trigger volume separately drives the camera and the panel through ShowInfo and
 * HideInfo.
 */
#include "game/lab/RocketConstructor.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/data/LevelTable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/Product.hpp"
#include "game/upgrades/RockerUpgrader.hpp"

namespace game {

void RocketConstructor::Construct(Rocket* rocketHolder, const ProducePlaceConfig& rocketConfig,
                                  std::shared_ptr<UserData> data, const std::shared_ptr<RockerUpgrader>& rockerUpgrader,
                                  FollowCamera* camera, Character* character) {
  config = rocketConfig;
  followCamera = camera;
  player = character;
  rocket = rocketHolder;
  userData = std::move(data);
  // The counts start at one, so the divisor in PublishStats is at least one. They are reset before
  // the segments are built, because AddSegment adds its slots to the total.
  allProductPlacesAmount = distancePlacesAmount = radiusPlacesAmount = damagePlacesAmount = 1;

  if (TriggerEventsProvider* volume = provider.Get(); volume && !volumeSubscribed_) {
    volume->SubscribeEnter(this, &RocketConstructor::ShowInfo);
    volume->SubscribeExit(this, &RocketConstructor::HideInfo);
    volumeSubscribed_ = true;
  }
  if (rockerUpgrader) {
    rockerUpgrader->onUpgrade.Subscribe(this, &RocketConstructor::Upgrade);
    upgrader_ = rockerUpgrader;
  }

  // While this flag is set AddSegment leaves the caps alone; only a segment added later by an
  // upgrade triggers their opening.
  onConstruct = true;
  const int level = userData ? userData->rocketLevel : 0;
  // An empty level table still gives a rocket of one segment.
  const int count =
      config.placesLevelItems.empty() ? 1 : LevelEntry(config.placesLevelItems, level, "rocket level").placesAmount;
  for (int i = 0; i < count; ++i) AddSegment();
  onConstruct = false;

  // This has to follow the loop, since AddSegment is what collects the gates.
  CloseGates();  // a rocket built anew stands in closed clamps
  if (RocketStatsWidget* widget = rocketStatsWidget.Get()) widget->Construct(rocketStatsViewData);
  PublishStats();
}

void RocketConstructor::AddSegment() {
  engine::Engine& world = engine();
  segments += 1;
  const float n = static_cast<float>(segments);

  if (engine::GameObject* silo = world.Instantiate(missileSiloSegmentPrefab, engine::Vector3(0.0f),
                                                   engine::math::Identity(), missileSilosContainer.Get())) {
    if (MissileSilo* part = silo->GetComponent<MissileSilo>()) {
      missileSiloGates.leftGate.push_back(part->leftGate);
      missileSiloGates.rightGate.push_back(part->rightGate);
      missileSiloGates.openingEffects.push_back(part->effect);
    }
    // The first segment sits at the initial position itself. With an offset of 1, the third one
    // lies 2 further along z.
    silo->transform().SetLocalPosition(missileInitPosition +
                                       engine::Vector3(0.0f, 0.0f, missileZOffsetPerSegment * (n - 1.0f)));
    silo->transform().SetLocalEulerAngles(missileInitRotation);
  }

  int slots = 0;
  if (engine::GameObject* part = world.Instantiate(rocketSegmentPrefab, engine::Vector3(0.0f), engine::math::Identity(),
                                                   rocketSegmentsContainer.Get())) {
    if (RocketSegment* segment = part->GetComponent<RocketSegment>()) {
      if (ConsumePlace* station = segment->consumePlace.Get()) {
        consumePlaces.emplace_back(station);
        // A segment added while this component is already enabled gets no OnEnable pass, so its
        // station is subscribed here.
        station->onProductConsume.Subscribe(this, &RocketConstructor::OnProductConsume);
        station->CheckEmptyPlaces();
        slots = static_cast<int>(station->productPlacePoints.size());
      }
      rocketSegments.push_back(segment->animator);
    }
    part->transform().SetLocalPosition(rocketSegmentInitPosition +
                                       engine::Vector3(0.0f, 0.0f, rocketZOffsetPerSegment * (n - 1.0f)));
    part->transform().SetLocalEulerAngles(rocketSegmentInitRotation);
  }

  // The heads use n rather than n - 1, which puts them one offset beyond the newest segment: at 3
  // when the third segment lies at 2.
  if (missileHead)
    missileHead->SetLocalPosition(missileHeadInitPosition + engine::Vector3(0.0f, 0.0f, missileZOffsetPerSegment * n));
  if (rocketHead)
    rocketHead->SetLocalPosition(rocketHeadInitPosition + engine::Vector3(0.0f, 0.0f, rocketZOffsetPerSegment * n));
  if (!onConstruct) OpenRocketSegments();
  allProductPlacesAmount += slots;
}

void RocketConstructor::Upgrade() {
  FollowCamera* camera = followCamera.Get();
  // The camera runs the action only after a delay, so the callback holds a checked reference in
  // case this object is gone by then. Without a camera the segment is added at once.
  engine::Ref<RocketConstructor> self = this;
  const auto add = [self] {
    if (self) self->AddSegment();
  };
  if (camera) {
    camera->ShowNewTargetForSeconds(&transform(), kUpgradeShowSeconds, kUpgradeActionDelay, add);
  } else {
    add();
  }
}

void RocketConstructor::OpenRocketSegments() {
  for (const auto& animator : rocketSegments) {
    if (animator) animator->SetTrigger(openCapRSA);
  }
}

int RocketConstructor::EmptyPlacesAmount() const {
  int free = 0;
  for (const auto& station : consumePlaces) {
    if (station) free += station->emptyPlacesAmount;
  }
  return free;
}

// Each known product changes two things: the parameter by its own amount, and the count of its
// group by one. Fuel adds 5 to the distance and oil 1, yet both advance the distance count
// equally. Other kinds change neither, but the launcher is still filled and the stats published.
void RocketConstructor::OnProductConsume(Product* product) {
  RocketData* data = rocket && rocket->rocketData ? rocket->rocketData.get() : nullptr;
  if (product && data) {
    switch (product->type) {
      case ProductType::Oil:
        data->distance += kOilDistance;
        ++distancePlacesAmount;
        break;
      case ProductType::Fuel:
        data->distance += kFuelDistance;
        ++distancePlacesAmount;
        break;
      case ProductType::Saltpeter:
        data->radius += kSaltpeterRadius;
        ++radiusPlacesAmount;
        break;
      case ProductType::TNT:
        data->radius += kTNTRadius;
        ++radiusPlacesAmount;
        break;
      case ProductType::Warhead:
        data->radius += kWarheadRadius;
        ++radiusPlacesAmount;
        break;
      case ProductType::RedOre:
        data->damage += kRedOreDamage;
        ++damagePlacesAmount;
        break;
      case ProductType::Cannonball:
        data->damage += kCannonballDamage;
        ++damagePlacesAmount;
        break;
      default:
        break;
    }
  }
  if (EmptyPlacesAmount() == 0 && player && launcher) player->LookArrow(&launcher->gameObject());
  if (launcher) launcher->Fill();
  PublishStats();
  // Saving comes after the switch, so the stored data includes the product just loaded.
  if (data) data->Save();
}

void RocketConstructor::PublishStats() {
  RocketStatsViewData& view = *rocketStatsViewData;
  if (rocket && rocket->rocketData) {
    view.distance.Value(rocket->rocketData->distance);
    view.radius.Value(rocket->rocketData->radius);
    view.damage.Value(rocket->rocketData->damage);
  }
  // The bars show shares of the slots, not of the parameters. One segment with four slots makes
  // the total 5; two loaded oils bring the distance count to 3 and its bar to 0.6, while the other
  // two stay at 0.2.
  const auto all = static_cast<float>(allProductPlacesAmount);
  view.distanceProgress.Value(static_cast<float>(distancePlacesAmount) / all);
  view.radiusProgress.Value(static_cast<float>(radiusPlacesAmount) / all);
  view.damageProgress.Value(static_cast<float>(damagePlacesAmount) / all);
}

void RocketConstructor::ShowInfo(engine::Collider&) {
  if (!userData || userData->rocketLaunchesAmount <= 0) return;
  auto& tweens = engine::TweenManager::Of(engine());
  if (FollowCamera* camera = followCamera.Get()) {
    camera->target = cameraTargetPoint;
    if (engine::Camera* view = camera->camera.Get()) {
      tweens.FloatTo([view] { return view->orthographicSize; }, [view](float v) { view->orthographicSize = v; },
                     kPanelCameraSize, kPanelSeconds, view);
    }
  }
  if (engine::GameObject* panel = infoCanvas.Get()) {
    panel->SetActive(true);
    // A closing tween may still be running if the player comes straight back, and it would work
    // against the opening one.
    tweens.Kill(panel->transform());
    tweens.ScaleTo(panel->transform(), kPanelScale, kPanelSeconds).SetEase(showBubble);
  }
}

void RocketConstructor::HideInfo(engine::Collider&) {
  auto& tweens = engine::TweenManager::Of(engine());
  if (FollowCamera* camera = followCamera.Get()) {
    // The camera goes back to the player and to its own regular size, undoing what ShowInfo set.
    if (player) camera->target = &player->transform();
    if (engine::Camera* view = camera->camera.Get()) {
      tweens.FloatTo([view] { return view->orthographicSize; }, [view](float v) { view->orthographicSize = v; },
                     camera->cameraSize, kPanelSeconds, view);
    }
  }
  if (engine::GameObject* panel = infoCanvas.Get()) {
    tweens.Kill(panel->transform());
    engine::Ref<engine::GameObject> hide = panel;
    // The panel is deactivated only once it has shrunk, otherwise the closing would not be seen.
    // The reference is checked because the panel may be destroyed in the meantime.
    tweens.ScaleTo(panel->transform(), 0.0f, kPanelSeconds).SetEase(engine::Ease::InQuart).OnComplete([hide] {
      if (hide) hide->SetActive(false);
    });
  }
}

// An x scale of 0 means open and 1 closed; each gate starts from whatever scale it has, so a
// half-finished movement can be reversed.
void RocketConstructor::OpenGates() {
  auto& tweens = engine::TweenManager::Of(engine());
  for (auto* gates : {&missileSiloGates.leftGate, &missileSiloGates.rightGate}) {
    for (const auto& gate : *gates) {
      if (gate) tweens.ScaleTo(*gate, engine::TweenAxis::X, 0.0f, kGateOpenSeconds);
    }
  }
}

void RocketConstructor::CloseGates() {
  auto& tweens = engine::TweenManager::Of(engine());
  for (auto* gates : {&missileSiloGates.leftGate, &missileSiloGates.rightGate}) {
    for (const auto& gate : *gates) {
      if (gate) tweens.ScaleTo(*gate, engine::TweenAxis::X, 1.0f, kGateCloseSeconds);
    }
  }
}

void RocketConstructor::OpenGatesFX() {
  for (const auto& effect : missileSiloGates.openingEffects) {
    if (effect) effect->Play();
  }
}

void RocketConstructor::SubscribeStations(bool subscribe) {
  for (const auto& station : consumePlaces) {
    if (!station) continue;
    // Unsubscribing first keeps one subscription per station, even where AddSegment has already
    // made one. A second would count every loaded product twice.
    station->onProductConsume.Unsubscribe(this, &RocketConstructor::OnProductConsume);
    if (subscribe) station->onProductConsume.Subscribe(this, &RocketConstructor::OnProductConsume);
  }
}

void RocketConstructor::OnEnable() { SubscribeStations(true); }

void RocketConstructor::OnDisable() {
  SubscribeStations(false);
  if (TriggerEventsProvider* volume = provider.Get(); volume && volumeSubscribed_) {
    volume->UnsubscribeEnter(this, &RocketConstructor::ShowInfo);
    volume->UnsubscribeExit(this, &RocketConstructor::HideInfo);
  }
  volumeSubscribed_ = false;
}

void RocketConstructor::OnDestroy() {
  // The upgrader is held weakly and may already be gone. If it lives on, it must not keep calling
  // a destroyed object.
  if (auto upgrader = upgrader_.lock()) upgrader->onUpgrade.Unsubscribe(this, &RocketConstructor::Upgrade);
}

}  // namespace game
