/*
 * Plays a fresh engine to a chosen screen by writing saves, loading a scene, and then tapping,
 * dragging or moving the worker. Reach picks the route; each route goes through Prepare, which
 * replaces the engine, so moments don't leak into each other. Saves are written before the scene
 * that reads them is loaded. After each action the engine is stepped a fixed number of frames to
 * let the screen settle, and the first failure leaves its reason in error and ends the route.
 */
#include "game/content/ScreenMoments.hpp"

#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/MapAutoplay.hpp"
#include "game/content/Scenes.hpp"
#include "game/content/Sound.hpp"
#include "game/data/EveryLotBought.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "game/ui/AttackResultWidget.hpp"

namespace game::content {
namespace {

// Frame counts below are sixtieths of a second: Step(180) is three seconds of game time.
constexpr float kFrame = 1.0f / 60.0f;
// Down, move and up have to carry the same pointer id to count as one finger.
constexpr int kFinger = 21;
constexpr const char* kBuiltLab = "Laboratory 1";
// A city that the saved rocket below reaches and takes.
constexpr int kTargetCity = 1517;

}  // namespace

const std::vector<ScreenMomentInfo>& ScreenMoments() {
  static const std::vector<ScreenMomentInfo> moments = {
      {ScreenMoment::FirstStart, "first-start"},
      {ScreenMoment::Steering, "steering"},
      {ScreenMoment::UpgradeLab, "upgrade-lab"},
      {ScreenMoment::UpgradeRocket, "upgrade-rocket"},
      {ScreenMoment::UpgradeWorker, "upgrade-worker"},
      {ScreenMoment::RocketStats, "rocket-stats"},
      {ScreenMoment::Countdown, "countdown"},
      {ScreenMoment::MapOpened, "map-opened"},
      {ScreenMoment::MapAiming, "map-aiming"},
      {ScreenMoment::ResultFirstTime, "result-first-time"},
      {ScreenMoment::Result, "result"},
  };
  return moments;
}

// No engine exists yet: engine() and Step may be used only after Reach has got as far as Prepare.
ScreenMomentWorld::ScreenMomentWorld(std::string assetsDirectory, int width, int height, SpriteShapes spriteShapes)
    : assets_(std::move(assetsDirectory)), width_(width), height_(height), spriteShapes_(std::move(spriteShapes)) {}

ScreenMomentWorld::~ScreenMomentWorld() = default;

void ScreenMomentWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(kFrame);
}

// Dropping the old engine ends all references taken from it, so callers fetch the engine again
// afterwards. The designer data goes in before RegisterScenes, which reads the lab names from it.
bool ScreenMomentWorld::Prepare(std::string& error) {
  engine_ = std::make_unique<engine::Engine>(1);
  engine::Engine& e = *engine_;
  e.screen().width = width_;
  e.screen().height = height_;
  e.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<DesignerData>();
  if (!LoadDesignerData(assets_, *data, error)) return false;
  e.Set<DesignerData>(std::move(data));
  e.Add<engine::Input>();
  AddSound(e, assets_, false);  // silent, but the screens show their sound switches
  // The function is called anew for each engine, because each one takes ownership of its own
  // metrics. An empty function leaves the metrics as they are.
  if (spriteShapes_) engine::ui::UISystem::For(e).SetSpriteMetrics(spriteShapes_());
  RegisterScenes(e);
  return true;
}

// Taps the first active object of that name that has a button on a canvas and can really be hit.
// Objects that fail a test are passed over, so a hidden or covered namesake doesn't stop the
// search.
bool ScreenMomentWorld::TapNamed(const std::string& name, std::string& error) {
  engine::ui::UISystem& ui = engine::ui::UISystem::For(*engine_);
  for (const auto& object : engine_->activeScene().objects()) {
    if (object->name() != name || !object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<engine::ui::Button>();
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!button || !canvas) continue;
    const engine::Vector2 at = canvas->CanvasToScreen(rect->rect()).center();
    // The UI is asked which button lies at this point; if another one covers it, a finger would
    // press that one instead.
    if (ui.ButtonAt(at) != button) continue;
    auto& input = *engine_->Get<engine::Input>();
    input.InjectPointerDown(kFinger, at);
    // Press and release fall into separate frames, so the UI sees both. The function returns right
    // after them, since those frames may change the list being walked.
    Step(1);
    input.InjectPointerUp(kFinger, at);
    Step(1);
    return true;
  }
  error = "no button '" + name + "' to tap";
  return false;
}

// Callers may pass a null volume when its owner wasn't found; it then ends in the same error as a
// missing worker. The worker is only moved here, so callers step the engine afterwards for the
// volume to notice him.
bool ScreenMomentWorld::WorkerInto(const TriggerEventsProvider* volume, const char* what, std::string& error) {
  Character* worker = FindActive<Character>(*engine_);
  if (!volume || !worker) {
    error = std::string("no worker or no ") + what;
    return false;
  }
  worker->transform().SetPosition(volume->transform().position());
  return true;
}

bool ScreenMomentWorld::OpenBuiltLab(std::string& error) {
  if (!Prepare(error)) return false;
  engine::Engine& e = *engine_;
  const DesignerData& data = *e.Get<DesignerData>();
  const LabLayout* layout = data.LayoutFor(kBuiltLab);
  if (!layout) {
    error = std::string("no layout for ") + kBuiltLab;
    return false;
  }
  UserData user(*e.Get<engine::PreferenceStore>(), GlobalMapGame::kUserDataKey, data.config);
  user.rocketLaunchesAmount = 1;  // a rocket has flown: the silo shows its stats
  MarkEveryLotBought(user, *layout);
  // Written before the load below, so that the lab opens on the finished profile.
  user.Save();
  if (!e.LoadSceneNow(kBuiltLab)) {
    error = std::string("can't open ") + kBuiltLab;
    return false;
  }
  Step(180);  // the wipe is over, the lab stands
  return true;
}

bool ScreenMomentWorld::OpenMap(int launches, std::string& error) {
  if (!Prepare(error)) return false;
  engine::Engine& e = *engine_;
  auto& store = *e.Get<engine::PreferenceStore>();
  UserData user(store, GlobalMapGame::kUserDataKey, e.Get<DesignerData>()->config);
  user.rocketLaunchesAmount = launches;
  user.Save();
  RocketData rocket(store, GlobalMapGame::kRocketDataKey);
  // The reach has to cover kTargetCity, so a change to these numbers or to the city needs the
  // other checked.
  rocket.distance = 3.0f;
  rocket.radius = 2.0f;
  rocket.damage = 5.0f;
  rocket.Save();
  if (!e.LoadSceneNow(kWorldScene)) {
    error = "can't open the map";
    return false;
  }
  return true;
}

bool ScreenMomentWorld::OpenMapAiming(int launches, std::string& error) {
  if (!OpenMap(launches, error)) return false;
  engine::Engine& e = *engine_;
  MapAutoplay player(e, kFrame);
  // The game, its state machine and the active state can each be absent while the map comes up, so
  // all are tested before the name is read.
  const auto aiming = [&] {
    const GlobalMapGame* game = player.Game();
    return game && game->gameStateMachine && game->gameStateMachine->activeState() &&
           game->gameStateMachine->activeState()->name == GlobalMapGame::AimingState;
  };
  // The drag is tried only once the aiming state is reached; both failures share one message.
  if (!player.StepUntil(aiming, 600) || !player.DragAimOnto(kTargetCity)) {
    error = "could not aim at the city";
    return false;
  }
  player.Step(40);  // the aim grows, the bubbles settle
  return true;
}

bool ScreenMomentWorld::Reach(ScreenMoment moment, std::string& error) {
  switch (moment) {
    case ScreenMoment::FirstStart:
    case ScreenMoment::Steering: {
      if (!Prepare(error)) return false;
      if (!engine_->LoadSceneNow(kFirstLabScene)) {
        error = "can't open the first lab";
        return false;
      }
      Step(180);
      if (moment == ScreenMoment::FirstStart) return true;
      // A thumb in the lower middle of the screen, pushed up and held there.
      auto& input = *engine_->Get<engine::Input>();
      const engine::Vector2 thumb(0.5f * static_cast<float>(width_), 0.25f * static_cast<float>(height_));
      input.InjectPointerDown(kFinger, thumb);
      Step(1);
      for (int m = 1; m <= 6; ++m) {
        // The finger climbs one percent of the screen height per frame, six percent in all: on a
        // screen 2000 high it starts at 500 and ends at 620. It is never lifted, so the joystick
        // stays on screen.
        input.InjectPointerMove(kFinger, thumb + engine::Vector2(0.0f, 0.01f * static_cast<float>(m * height_)));
        Step(1);
      }
      Step(10);
      return true;
    }
    case ScreenMoment::UpgradeLab:
    case ScreenMoment::UpgradeRocket:
    case ScreenMoment::UpgradeWorker: {
      // The second step runs only if the first succeeded, so error keeps the reason of the step
      // that failed.
      if (!OpenBuiltLab(error) || !TapNamed("UpgradesShow", error)) return false;
      Step(20);
      // These numbers complete the button names: the rocket moment taps "Tab2".
      const int tab = moment == ScreenMoment::UpgradeLab ? 1 : moment == ScreenMoment::UpgradeRocket ? 2 : 3;
      if (!TapNamed("Tab" + std::to_string(tab), error)) return false;
      Step(20);
      return true;
    }
    case ScreenMoment::RocketStats: {
      if (!OpenBuiltLab(error)) return false;
      const RocketConstructor* silo = FindActive<RocketConstructor>(*engine_);
      if (!WorkerInto(silo ? silo->provider.Get() : nullptr, "the silo's info area", error)) return false;
      Step(90);
      return true;
    }
    case ScreenMoment::Countdown: {
      if (!OpenBuiltLab(error)) return false;
      Launcher* pad = FindActive<Launcher>(*engine_);
      // A missing pad is not reported here; WorkerInto below gets a null volume for it and sets
      // the error.
      if (pad) pad->Fill();  // what the silo does with the first product loaded
      Step(60);              // the button is up
      if (!WorkerInto(pad ? pad->provider.Get() : nullptr, "the launch pad", error)) return false;
      Step(40);  // the bubble is open, the count at 3
      return true;
    }
    case ScreenMoment::MapOpened:
      if (!OpenMap(0, error)) return false;  // a first visit
      Step(200);  // the wipe is over, the swipe hint shows
      return true;
    case ScreenMoment::MapAiming:
      return OpenMapAiming(3, error);
    case ScreenMoment::ResultFirstTime:
    case ScreenMoment::Result: {
      // The number of launches saved beforehand decides which panel is reached: none for the
      // first-time result, three for the later one.
      if (!OpenMapAiming(moment == ScreenMoment::Result ? 3 : 0, error) || !TapNamed("Attack", error)) return false;
      MapAutoplay player(*engine_, kFrame);
      // FindActive skips inactive objects, so a panel that exists but is still hidden doesn't
      // count as shown.
      const auto shown = [&] {
        const auto* widget = FindActive<AttackResultWidget>(*engine_);
        return widget != nullptr;
      };
      if (!player.StepUntil(shown, 1800)) {
        error = "the result panel never showed";
        return false;
      }
      Step(150);  // the panel is in, the earnings counted up
      return true;
    }
  }
  // Reached only by a value outside the enum, as each case above returns.
  error = "unknown moment";
  return false;
}

}  // namespace game::content
