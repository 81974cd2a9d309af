/*
 * Assembles the visit from the saved records, then lets a state machine run it from the base
 * through aiming to the launch and the result. Assemble depends on its order: the player's record
 * comes before the services and screen that read it, and the view data before the states that
 * write to it. Attack checks the active state before it launches. The exits, the rewarded
 * advertisement and Update share leaving_ and leaveAfterAd_, which keep the map to one scene load
 * per visit.
 */
#include "game/map/GlobalMapGame.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/data/ConfigRanges.hpp"
#include "game/map/FlightPath.hpp"
#include "game/services/AnalyticsEvents.hpp"

namespace game {

namespace {
// Halves round away from zero, so a range of 41.5 out of a reach of 120 reads "42/120".
std::string WholeNumber(float value) {
  // "F0": rounded to the nearest whole number, no decimals.
  return std::to_string(static_cast<long long>(std::llround(value)));
}
// The range text: how far the aim is from the base, out of how far the rocket reaches.
std::string RangeText(float range, float reach) { return WholeNumber(range) + "/" + WholeNumber(reach); }
}  // namespace

// The fallback is made once and kept, so records written earlier in the visit can be read back by
// later calls.
engine::PreferenceStore& GlobalMapGame::Store() {
  if (auto* store = engine().Get<engine::PreferenceStore>()) return *store;
  if (!fallbackStore_) {
    engine::Log::Warning("the map has no preference store; this visit is not saved");
    fallbackStore_ = std::make_unique<engine::MemoryPreferenceStore>();
  }
  return *fallbackStore_;
}

engine::HexGrid* GlobalMapGame::Grid() const { return planet ? planet->hexa.Get() : nullptr; }

void GlobalMapGame::Start() { Assemble(); }

void GlobalMapGame::Assemble() {
  engine::PreferenceStore& store = Store();
  userData = std::make_shared<UserData>(store, kUserDataKey, config);
  labOccupated = false;

  max = Max::Instance.Get();
  internetConnectionChecker = std::make_shared<InternetConnectionChecker>(*this, kCheckerPeriodSeconds);
  if (max) max->Construct(internetConnectionChecker, userData);

  // The launch is counted when the map opens.
  const int launchesBefore = userData->rocketLaunchesAmount;
  // Raised before anything is reported, so the rest of the visit reads a count that includes this
  // launch: it is 1 on the first visit.
  userData->rocketLaunchesAmount = launchesBefore + 1;
  auto* analytics = engine().Get<engine::services::Analytics>();
  if (analytics) {
    if (launchesBefore == 0) analytics::ReportFirstRocketLaunch(*analytics);
    analytics::ReportRocketLaunch(*analytics, *userData);  // saves the player data, sends the buffer
  } else {
    // The report does the saving in the other branch; without this call the new launch count would
    // be lost when analytics is absent.
    userData->Save();
  }

  if (aim) aim->SetActive(false);
  camera = engine::Camera::Main(engine());
  if (UIView && UIView->sceneTransition && planet)
    UIView->sceneTransition->Construct(&planet->gameObject(), kWipeSeconds);

  rocketData = std::make_shared<RocketData>(store, kRocketDataKey);
  globalMapGameData = GlobalMapGameData{};
  gameStorage = std::make_shared<GlobalMapGameStorage>(store, kGameStorageKey, globalGameConfig);

  // Bounded here, whatever a save holds: a radius past the planet's size takes every tile anyway.
  calculatedRadius = std::clamp(globalGameConfig.radiusFactor * rocketData->radius + globalGameConfig.minimumRadius,
                                0.0f, kMostStrikeRadius);
  calculatedDistance = std::clamp(
      globalGameConfig.distanceFactor * rocketData->distance + globalGameConfig.minimumDistance, 0.0f, kMostReach);
  // No minimum is added here, unlike for radius and distance, so a stored damage of 0 stays 0.
  calculatedDamage = std::clamp(globalGameConfig.damageFactor * rocketData->damage, 0.0f, kMostStrikeDamage);

  // The fog's texture slides with the rocket's reach.
  if (planet && planet->fog) {
    // A reach of 100 with a factor of 0.004 gives an offset of -0.6; the offset reaches 0 when
    // their product is 1.
    planet->fog->material().SetTextureOffset(engine::Material::kMainTexture,
                                             {0.0f, calculatedDistance * globalGameConfig.fogDistanceFactor - 1.0f});
  }

  uiService = std::make_unique<UIService>(UIView.Get());
  uiService->ConstructGlobalGameScreen();
  gameStateMachine = std::make_unique<VeryTinyStateMachine>();

  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  view.softCoins.Value(userData->softMoney);
  view.showBack.Value(false);
  view.showAttack.Value(false);
  view.showAim.Value(false);
  view.aimDotsRadius.Value(calculatedRadius * globalGameConfig.uiAimDotsFactor);
  view.range.Value(RangeText(0.0f, calculatedDistance));
  view.showOutOfRangeMessage.Value(false);
  view.showSwipeTutor.Value(false);
  view.back.Value([this] { LoadGameScene(); });
  view.onAttack.Value([this] { Attack(); });
  view.attackResultViewData->continueAction.Value([this] { LoadGameScene(); });

  if (coinFlight) coinFlight->ShowMoney(userData->softMoney);
  if (rimMarkers) rimMarkers->Construct(this);

  RegisterStates();
  // The states must be registered and the view data filled before this, because entering the first
  // state places the rocket, the cities and the laboratories.
  gameStateMachine->ChangeState(InitBaseState);
  UpdateRange();  // the real reach and distance from the first frame on
}

void GlobalMapGame::RegisterStates() {
  VeryTinyStateMachine& machine = *gameStateMachine;
  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  machine.State(InitBaseState)
      .Enter([this] {
        if (planet) planet->Initialize(globalGameConfig);
        InitBaseRocketPosition();
        InitCities();
        InitLaboratories();
      })
      .Update([this](float) { UpdateRange(); })
      .Exit([this, &view] {
        RotateCityStatsWidgets();
        RotateLabsStatsWidgets();
        const int launches = userData->rocketLaunchesAmount;
        view.showSwipeTutor.Value(launches < 3);
        // The count already includes this visit, so the swipe hint appears on the first two
        // launches and goes away when a drag ends.
        if (launches <= 2) {
          if (engine::HexGrid* grid = Grid()) {
            grid->onDragEnd.Add([data = uiService->globalMapGameScreenViewData] { data->showSwipeTutor.Value(false); });
          }
        }
      });
  // This state and the out-of-range one test AimInRange in opposite senses, so they hand over to
  // each other whenever the aim crosses the reach.
  machine.State(AimingState).Enter([this] { EnterAiming(); }).Update([this](float) {
    UpdateRange();
    if (!AimInRange()) gameStateMachine->ChangeState(AimOutOfRangeState);
  });
  machine.State(AimOutOfRangeState)
      .Enter([this] { EnterAimOutOfRange(); })
      .Update([this](float) {
        UpdateRange();
        if (AimInRange()) gameStateMachine->ChangeState(AimingState);
      })
      .Exit([&view] { view.showOutOfRangeMessage.Value(false); });
  machine.State(RocketGoToTargetState).Enter([this] { EnterRocketGoToTarget(); });
  machine.State(TargetReachedState).Enter([this] { Strike(); });
  machine.State(ShowResultState).Enter([this] { ShowResults(); });
}

void GlobalMapGame::Update(float deltaTime) {
  // An exit asked for during an advertisement is taken up here once it has closed. The flag is
  // cleared first, and LoadGameScene sets it again if another advertisement is showing by then.
  if (leaveAfterAd_ && !(max && max->IsShowingAd())) {
    leaveAfterAd_ = false;
    LoadGameScene();
  }
  if (gameStateMachine && gameStateMachine->activeState()) gameStateMachine->Update(deltaTime);
}

void GlobalMapGame::OnDestroy() {
  // The object may be destroyed before Start has run, and then there is no service to dispose.
  if (uiService) uiService->Dispose();
}

// The state name is taken by value because the routine is suspended during the wait and may
// outlive the caller's string.
engine::Routine GlobalMapGame::ChangeState(float delay, std::string state) {
  co_await engine::WaitSeconds(delay);
  gameStateMachine->ChangeState(state);
}

float GlobalMapGame::Range() const {
  const engine::HexGrid* grid = Grid();
  // A distance of 0 lies within any positive reach, so without a grid it is AimedPoint that keeps
  // AimInRange false.
  if (!aim || !grid) return 0.0f;
  return glm::distance(aim->transform().position(), grid->ExtrudedPosition(BaseTile()));
}

bool GlobalMapGame::AimedPoint(engine::Vector3& point) const {
  point = engine::Vector3(0.0f);
  const engine::HexGrid* grid = Grid();
  const engine::Camera* view = camera.Get();
  if (!grid || !view) return false;
  engine::Ray ray;
  ray.origin = view->transform().position();
  ray.direction = view->transform().forward();
  // Hitting the surface is not enough: the hit must also belong to a tile, whose index is 0 or
  // more. The caller's point is overwritten even when the result is false.
  return grid->RayHit(ray, point) && grid->TileAt(point) >= 0;
}

bool GlobalMapGame::AimInRange() const {
  // Exactly at the reach counts as out of range; so does an aim that finds no tile to strike.
  engine::Vector3 point;
  return Range() < calculatedDistance && AimedPoint(point);
}

void GlobalMapGame::UpdateRange() {
  uiService->globalMapGameScreenViewData->range.Value(RangeText(Range(), calculatedDistance));
}

int GlobalMapGame::BaseTile() const {
  const engine::HexGrid* grid = Grid();
  const int stored = gameStorage ? gameStorage->baseIndex : globalGameConfig.baseIndex;
  // Without a grid the stored index cannot be checked, so it is returned as it is.
  if (!grid || grid->IsTile(stored)) return stored;
  return globalGameConfig.baseIndex;
}

engine::Vector3 GlobalMapGame::UpAt(const engine::Vector3& point) const {
  const engine::Vector3 centre = planet ? planet->transform().position() : engine::Vector3(0.0f);
  // At the planet's very centre there is no up direction, and Unit returns the zero vector.
  return Unit(point - centre);
}

void GlobalMapGame::EnterAiming() {
  if (engine::HexGrid* grid = Grid()) grid->SetRotationEnabled(true);
  if (aim) {
    aim->SetActive(true);
    // The marker starts from nothing on each entry, and OutBack carries it slightly past its full
    // size before it settles.
    aim->transform().SetLocalScale(engine::Vector3(0.0f));
    engine::TweenManager::Of(engine())
        .ScaleTo(aim->transform(), engine::Vector3(calculatedRadius * globalGameConfig.sphereAimFactor), kAimSeconds)
        .SetEase(engine::Ease::OutBack);
  }
  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  view.showBack.Value(true);
  view.showAttack.Value(true);
  view.showAim.Value(true);
}

void GlobalMapGame::EnterAimOutOfRange() {
  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  view.showAttack.Value(false);
  view.showOutOfRangeMessage.Value(true);
  // The growing tween is dropped where it stands, so that it does not work against the shrinking
  // one on the same scale.
  if (aim) engine::TweenManager::Of(engine()).Kill(aim->transform(), false);
  ShrinkAim();
}

void GlobalMapGame::ShrinkAim() {
  if (!aim) return;
  engine::Ref<engine::GameObject> marker = aim;
  engine::TweenManager::Of(engine())
      .ScaleTo(aim->transform(), engine::Vector3(0.0f), kAimSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([marker] {
        if (marker) marker->SetActive(false);
      });
}

void GlobalMapGame::Attack() {
  // The button shows only while aiming; a tap that arrives later must not launch a second rocket.
  const VeryTinyState* state = gameStateMachine ? gameStateMachine->activeState() : nullptr;
  if (!state || state->name != AimingState) return;
  engine::Vector3 point;
  // EnterRocketGoToTarget ignores the result of AimedPoint, so a miss has to be stopped here,
  // before the state changes.
  if (!AimedPoint(point)) return;
  gameStateMachine->ChangeState(RocketGoToTargetState);
}

void GlobalMapGame::EnterRocketGoToTarget() {
  // The strike point is fixed first, since the target selection uses it. Rotation is then switched
  // off, so that a drag cannot turn the planet under the chosen point.
  AimedPoint(strikePosition);
  if (planet) planet->SelectTarget(strikePosition);
  if (engine::HexGrid* grid = Grid()) grid->SetRotationEnabled(false);
  ShrinkAim();
  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  view.showBack.Value(false);
  view.showAttack.Value(false);
  view.showAim.Value(false);
  StartMoveToTarget();
  SetActiveCityStatsWidgets(false);
  SetActiveLabsStatsWidgets(false);
}

void GlobalMapGame::LoadGameScene() {
  if (leaving_) return;  // one way out per visit, even when two buttons are tapped in one frame
  if (max && max->IsShowingAd()) {
    leaveAfterAd_ = true;
    return;
  }
  // Set only after the advertisement check; set any earlier, it would make the postponed call from
  // Update return at once and the map would never leave.
  leaving_ = true;
  if (userData && userData->rocketLaunchesAmount > 1 && max) max->ShowInterstitial(kLeavePlacement);
  engine::PreferenceStore& store = Store();
  std::string scene = kDefaultLabScene;
  // With no stored name the default lab opens silently; a name that matches no scene is logged and
  // the default is used as well.
  if (store.HasKey(kIdleGameSceneKey)) {
    const std::string stored = store.GetString(kIdleGameSceneKey);
    if (engine().scenes().Has(stored)) {
      scene = stored;
    } else {
      engine::Log::Warning("the stored lab '" + stored + "' does not exist; opening '" + scene + "' instead");
    }
  }
  engine().scenes().LoadScene(scene);
}

void GlobalMapGame::DoubleReward() {
  // Once the map is on its way out (or waits for an advertisement to leave), the offer is over.
  if (!max || leaving_ || leaveAfterAd_ || max->IsShowingAd()) return;
  engine::Ref<GlobalMapGame> self(this);
  // Shared by all copies of the callback, so a second call finds it already true and pays nothing.
  auto paid = std::make_shared<bool>(false);
  // Copied now, because the map and its data may be gone when the reward arrives.
  const int income = globalMapGameData.income;
  engine::Ref<Max> ads = max;
  // A plain pointer, so the engine itself must outlive the advertisement.
  engine::Engine* world = &engine();
  auto playerConfig = std::make_shared<const Config>(config);  // the map's own goes with it
  max->ShowRewardedAd(
      [self, paid, income, ads, world, playerConfig] {
        if (*paid) return;
        *paid = true;
        if (GlobalMapGame* game = self.Get()) {
          game->OnDoubledReward();
          return;
        }
        // The map has gone: the reward goes into the player's record of whatever scene is open,
        // or into the stored one.
        std::shared_ptr<UserData> open = ads ? ads->userData.lock() : nullptr;
        // A record that is still open is preferred, since its next save could overwrite a reward
        // written only to the store. Only without one is the stored record loaded, paid and saved.
        if (!open) {
          auto* store = world->Get<engine::PreferenceStore>();
          if (!store) return;
          open = std::make_shared<UserData>(*store, kUserDataKey, *playerConfig);
        }
        open->softMoney += income;
        open->Save();
      },
      kDoubleRewardPlacement);
}

void GlobalMapGame::OnDoubledReward() {
  userData->softMoney = AddMoney(userData->softMoney, globalMapGameData.income);
  // Saved before leaving, so the next scene loads the doubled amount. If the advertisement is
  // still on screen, LoadGameScene only notes the exit and Update completes it.
  userData->Save();
  if (coinFlight) coinFlight->ShowMoney(userData->softMoney);
  LoadGameScene();
}

}  // namespace game
