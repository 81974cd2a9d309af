// A first start played with a thumb on the joystick: from an empty profile the first lab opens with
// the arrow on the rocket's lot; the worker buys the rocket, the oil pump and the fuel factory,
// mines oil, has it made into fuel, loads the rocket, steps onto the launch pad and the game asks for
// the map with the rocket's parameters saved. A restart in the middle finds every lot and price as
// it was left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/GroundRoute.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/LiftOff.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/ui/UIView.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::ProductType;

constexpr float kDt = 0.02f;
constexpr int kThumb = 3;

class Recorder : public engine::services::Analytics {
 public:
  using Analytics::ReportEvent;
  void ReportEvent(const std::string& name, const engine::services::AnalyticsParams& params) override {
    events.push_back({name, params});
  }
  void SendEventsBuffer() override {}
  const engine::services::AnalyticsEvent* Find(const std::string& name) const {
    for (const auto& e : events) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }
  std::vector<engine::services::AnalyticsEvent> events;
};

class FirstStart : public ::testing::Test {
 protected:
  FirstStart() {
    store = static_cast<engine::MemoryPreferenceStore*>(
        &engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>()));
    analytics = static_cast<Recorder*>(&engine.Set<engine::services::Analytics>(std::make_unique<Recorder>()));
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    config = data->config;
    engine.Set<game::content::DesignerData>(std::move(data));
    input = &engine.Add<engine::Input>();
    game::content::RegisterScenes(engine);
  }

  void Open(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frame();
    lab = Find<game::Game>();
    ASSERT_NE(lab, nullptr);
    worker = lab->character.Get();
    joystick = Find<engine::FloatingJoystick>();
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(joystick, nullptr);
  }

  template <class T>
  std::vector<T*> All() {
    std::vector<T*> found;
    for (const auto& object : engine.activeScene().objects()) {
      if (object->IsDestroying() || object->transform().parent()) continue;
      for (T* c : object->template GetComponentsInChildren<T>()) found.push_back(c);
    }
    return found;
  }
  template <class T>
  T* Find() {
    auto all = All<T>();
    return all.empty() ? nullptr : all.front();
  }
  game::FoundationPlace* Lot(const std::string& id) {
    for (const auto& lot : lab->places) {
      if (lot && lot->id == id) return lot.Get();
    }
    return nullptr;
  }
  game::ProducePlace* Place(const std::string& id) {
    game::ProducePlace* place = nullptr;
    lab->factory()->TryGePlaceById(id, place);
    return place;
  }
  int Carried(ProductType type) const {
    int n = 0;
    for (const auto& p : worker->productsData->carriedProducts) n += (p && p->type == type) ? 1 : 0;
    return n;
  }
  Vector3 WorkerAt() const { return worker->transform().position(); }

  // The thumb on the lower screen, dragged towards the goal (the camera looks along +z), around the
  // buildings in the way as a player walks.
  bool WalkTo(const Vector3& goal, float within = 0.35f, int maxFrames = 900) {
    input->InjectPointerDown(kThumb, centre_);
    Frame();
    std::vector<Vector3> route;
    size_t next = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (frame % 25 == 0) {  // anew now and then: a building that grows in changes the way
        route = engine::FindGroundRoute(engine::PhysicsWorld::Of(engine), WorkerAt(), goal, worker->blockingLayers);
        if (route.empty()) route.push_back(goal);
        next = 0;
      }
      Vector3 d = route[next] - WorkerAt();
      d.y = 0.0f;
      const float length = engine::math::Magnitude(d);
      if (next + 1 < route.size() && length < 0.5f) {
        ++next;
        continue;
      }
      if (next + 1 == route.size() && length < within) break;
      const Vector2 direction = Vector2(d.x, d.z) / length;
      // Slower near the goal, so the worker stops on it.
      const float push = length < 1.0f ? 0.6f : 1.5f;
      input->InjectPointerMove(kThumb, centre_ + direction * joystick->radius() * push);
      Frame();
    }
    input->InjectPointerUp(kThumb, centre_);
    Frame();
    Frame();
    Vector3 d = route.back() - WorkerAt();
    d.y = 0.0f;
    return engine::math::Magnitude(d) < within + 0.3f;
  }
  void Frame() { engine.Frame(kDt); }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
    return testing_support::StepUntil(engine, done, maxFrames, kDt);
  }
  bool Bought(const std::string& id) {
    const game::ProducePlaceData* record = lab->userData->ProducePlaceDataById(id);
    return record && record->isBought;
  }
  // Stands on the lot until it is bought.
  bool Buy(const std::string& id) {
    game::FoundationPlace* lot = Lot(id);
    if (!lot || !lot->gameObject().activeInHierarchy()) return false;
    if (!WalkTo(lot->transform().position())) return false;
    return FramesUntil([&] { return Bought(id); }, 1500);
  }
  Vector3 StationAt(engine::Component* station) {
    const Vector3 at = station->transform().position();
    return Vector3(at.x, 0.0f, at.z - 0.6f);
  }

  engine::Engine engine;
  engine::LogCapture quiet;
  engine::MemoryPreferenceStore* store = nullptr;
  Recorder* analytics = nullptr;
  game::Config config;
  engine::Input* input = nullptr;
  game::Game* lab = nullptr;
  game::Character* worker = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
  Vector2 centre_{540.0f, 600.0f};
};

TEST_F(FirstStart, FromAnEmptyProfileToTheLaunchThroughTheJoystick) {
  Open(game::kFirstLabScene);
  // The first start: the starting money is written at once, one record per lot at its price.
  ASSERT_TRUE(store->HasKey("userData"));
  EXPECT_EQ(lab->userData->softMoney, config.initSoftMoney);
  EXPECT_EQ(lab->userData->producePlacesData.size(), lab->places.size());
  EXPECT_EQ(store->GetString("IdleGameScene"), game::kFirstLabScene);
  const auto* open = analytics->Find("open_lab");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(std::get<int>(open->params.back().second), 0);
  // The arrow points at the rocket's lot, and the oil well stands from the start.
  EXPECT_EQ(worker->arrowTarget.Get(), &Lot(game::kRocketPlaceId)->gameObject());
  EXPECT_TRUE(worker->arrow->activeSelf());
  ASSERT_NE(Find<game::ProductDeposits>(), nullptr);

  ASSERT_TRUE(Buy(game::kRocketPlaceId));
  ASSERT_NE(lab->factory()->RocketConstructor(), nullptr);
  // Buying the rocket points at the oil pump's lot.
  EXPECT_EQ(worker->arrowTarget.Get(), &Lot(game::kOilFactoryPlaceId)->gameObject());
  ASSERT_TRUE(Buy(game::kOilFactoryPlaceId));

  // Part of the fuel factory's price, then a restart.
  game::FoundationPlace* fuelLot = Lot(game::kFuelFactoryPlaceId);
  ASSERT_TRUE(fuelLot && fuelLot->gameObject().activeInHierarchy());
  ASSERT_TRUE(WalkTo(fuelLot->transform().position()));
  ASSERT_TRUE(FramesUntil(
      [&] { return lab->userData->ProducePlaceDataById(game::kFuelFactoryPlaceId)->remainPrice < 20; }, 400));
  ASSERT_TRUE(WalkTo(fuelLot->transform().position() + Vector3(0.0f, 0.0f, -4.0f)));
  const int remain = lab->userData->ProducePlaceDataById(game::kFuelFactoryPlaceId)->remainPrice;
  const int money = lab->userData->softMoney;
  ASSERT_GT(remain, 0);

  Open(game::kFirstLabScene);
  EXPECT_EQ(lab->userData->softMoney, money);
  EXPECT_NE(lab->factory()->RocketConstructor(), nullptr);
  EXPECT_NE(Place(game::kOilFactoryPlaceId), nullptr);
  EXPECT_FALSE(Lot(game::kRocketPlaceId)->gameObject().activeSelf());
  EXPECT_EQ(lab->userData->ProducePlaceDataById(game::kFuelFactoryPlaceId)->remainPrice, remain);
  EXPECT_NE(Lot(game::kFuelFactoryPlaceId)->priceRemain->text().find(std::to_string(remain)), std::string::npos);
  EXPECT_TRUE(Lot(game::kFuelFactoryPlaceId)->gameObject().activeSelf());
  EXPECT_TRUE(Find<game::Launcher>() != nullptr);

  ASSERT_TRUE(Buy(game::kFuelFactoryPlaceId));
  game::ProducePlace* fuel = Place(game::kFuelFactoryPlaceId);
  ASSERT_NE(fuel, nullptr);

  // Mines oil at the well and picks the chunks up.
  game::ProductDeposits* well = Find<game::ProductDeposits>();
  ASSERT_TRUE(WalkTo(well->transform().position() + Vector3(1.0f, 0.0f, 0.0f)));
  ASSERT_TRUE(FramesUntil([&] { return well->mined >= 2; }, 900));
  ASSERT_TRUE(WalkTo(well->transform().position() + Vector3(0.0f, 0.0f, -3.5f)));
  for (int tries = 0; tries < 12 && Carried(ProductType::Oil) < 2; ++tries) {
    game::Carryable* nearest = nullptr;
    float best = 1e9f;
    for (auto* c : All<game::Carryable>()) {
      if (c->state != game::CarryableState::DestroyTimer || !c->enabled()) continue;
      const float distance = engine::math::Distance(c->transform().position(), WorkerAt());
      if (distance < best) {
        best = distance;
        nearest = c;
      }
    }
    if (!nearest) break;
    WalkTo(nearest->transform().position(), 0.2f, 200);
  }
  // The oil pump keeps making oil on its own: take what is missing from its output.
  if (Carried(ProductType::Oil) < 2) {
    game::ProducePlace* pump = Place(game::kOilFactoryPlaceId);
    ASSERT_TRUE(WalkTo(StationAt(pump->distributePlace.Get())));
    ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Oil) >= 2; }, 900));
  }
  EXPECT_GE(Carried(ProductType::Oil), 2);

  // The fuel factory makes fuel of it.
  ASSERT_TRUE(WalkTo(StationAt(fuel->consumePlaces.at(0).Get())));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Oil) == 0; }, 300));
  ASSERT_TRUE(WalkTo(StationAt(fuel->distributePlace.Get())));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Fuel) >= 1; }, 900));

  // Loads it into the rocket: the launcher arms.
  game::RocketConstructor* rocket = lab->factory()->RocketConstructor();
  game::ConsumePlace* segment = rocket->consumePlaces.at(0).Get();
  ASSERT_TRUE(WalkTo(segment->provider->transform().position()));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Fuel) == 0; }, 300));
  game::Launcher* pad = rocket->launcher.Get();
  EXPECT_EQ(pad->state, game::LauncherState::WaitCharacters);
  EXPECT_GE(game::RocketData(*store, "rocketData").distance, 6.0f);

  // Onto the pad: the countdown, the press, and the map.
  const Vector3 padAt = pad->transform().position();
  ASSERT_TRUE(WalkTo(Vector3(padAt.x, 0.0f, padAt.z)));
  ASSERT_TRUE(FramesUntil([&] { return engine.activeScene().name() == game::kWorldScene; }, 600));
  EXPECT_GE(game::RocketData(*store, "rocketData").distance, 6.0f);
  // A player who knows the way is there well within three minutes of play.
  EXPECT_LT(engine.time().time, 180.0);
  EXPECT_GT(engine.time().time, 20.0);
}

TEST_F(FirstStart, OnlyTheFirstStartsLabGuidesAndOnlyBeforeTheFirstLaunch) {
  Open(game::kDefaultLabScene);
  // No first-launch guidance is wired here (the arrow there only ever points at a lot to pay).
  EXPECT_FALSE(worker->onCarryProduct.HasSubscribers());
  EXPECT_FALSE(worker->onDropProduct.HasSubscribers());
  Open(game::kFirstLabScene);
  EXPECT_TRUE(worker->arrowTarget);
  lab->userData->rocketLaunchesAmount = 1;
  lab->userData->Save();
  Open(game::kFirstLabScene);
  // After a launch only the lots that can be bought get the arrow (the rocket's, the cheapest first).
  EXPECT_FALSE(worker->onCarryProduct.HasSubscribers());
  EXPECT_FALSE(worker->onDropProduct.HasSubscribers());
}

TEST_F(FirstStart, AnUnknownStoredLabAndEveryConfiguredLabOpenARealLab) {
  for (const auto& laboratory : engine.Get<game::content::DesignerData>()->globalGameConfig.laboratories) {
    Open(laboratory.laboratorySceneName);
    EXPECT_GT(lab->places.size(), 10u) << laboratory.laboratorySceneName;
  }
  Open(game::kFallbackLabScene);
  EXPECT_FALSE(lab->places.empty());
  EXPECT_EQ(game::RegisteredLabOrFirst(engine.scenes(), "No Such Lab"), game::kFirstLabScene);
}

}  // namespace

// The launch seen from the lab: after the press the silo's clamps open, the rocket climbs on its
// exhaust with the camera after it, the screen closes, and only then is the map asked for, with
// the records as they were saved before the lift-off. The rocket built anew stands in closed clamps.
TEST_F(FirstStart, TheRocketLiftsOffBeforeTheMapOpensAndTheSavesStayAsTheyWere) {
  Open(game::kFirstLabScene);
  ASSERT_TRUE(Buy(game::kRocketPlaceId));
  ASSERT_TRUE(Buy(game::kOilFactoryPlaceId));
  game::ProducePlace* pump = Place(game::kOilFactoryPlaceId);
  // The pump grew in around the worker on its lot: out in front of it first, then to its output.
  WalkTo(WorkerAt() + Vector3(0.0f, 0.0f, -2.5f));
  ASSERT_TRUE(WalkTo(StationAt(pump->distributePlace.Get())));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Oil) >= 1; }, 900));
  game::RocketConstructor* rocket = lab->factory()->RocketConstructor();
  ASSERT_TRUE(WalkTo(rocket->consumePlaces.at(0)->provider->transform().position()));
  ASSERT_TRUE(FramesUntil([&] { return Carried(ProductType::Oil) == 0; }, 300));
  game::Launcher* pad = rocket->launcher.Get();
  ASSERT_EQ(pad->state, game::LauncherState::WaitCharacters);
  game::LiftOff* liftOff = pad->liftOff.Get();
  ASSERT_NE(liftOff, nullptr);
  engine::Transform* gate = rocket->missileSiloGates.leftGate.at(0).Get();
  engine::Transform* body = liftOff->rocket.Get();
  ASSERT_NEAR(gate->localScale().x, 1.0f, 1e-4f);
  const float groundY = body->position().y;

  const Vector3 padAt = pad->transform().position();
  ASSERT_TRUE(WalkTo(Vector3(padAt.x, 0.0f, padAt.z)));
  ASSERT_TRUE(FramesUntil([&] { return liftOff->playing(); }, 900)) << "the countdown and the press";
  const Vector3 workerAtPress = WorkerAt();
  Vector3 workerLast = workerAtPress;
  input->InjectPointerDown(kThumb, centre_);
  const std::string userSaved = store->GetString("userData"), rocketSaved = store->GetString("rocketData");
  const double pressedAt = engine.time().time;

  std::string requested;
  std::string userAtRequest, rocketAtRequest;
  bool gatesOpened = false, rose = false, exhaustPlayed = false, wipeClosing = false;
  const auto token = engine.onSceneLoaded.Add([&](const std::string& name) {
    if (requested.empty()) requested = name;
  });
  // The thumb goes on steering at the pad meanwhile: nothing may move or buy any more.
  for (int frame = 0; frame < 600 && requested.empty(); ++frame) {
    input->InjectPointerMove(kThumb, centre_ + Vector2(200.0f, 0.0f));
    if (!engine.scenes().HasPendingLoad()) {
      gatesOpened = gatesOpened || gate->localScale().x < 0.01f;
      rose = rose || body->position().y > groundY + 5.0f;
      exhaustPlayed = exhaustPlayed || (liftOff->exhaust && liftOff->exhaust->isPlaying());
      wipeClosing = wipeClosing || (lab->UIView->sceneTransition->silhouette->sizeDelta.x < 1000.0f);
      userAtRequest = store->GetString("userData");
      rocketAtRequest = store->GetString("rocketData");
      workerLast = WorkerAt();
    }
    Frame();
  }
  engine.onSceneLoaded.Remove(token);
  input->InjectPointerUp(kThumb, centre_);
  EXPECT_EQ(requested, game::kWorldScene);
  EXPECT_TRUE(gatesOpened);
  EXPECT_TRUE(rose);
  EXPECT_TRUE(exhaustPlayed);
  EXPECT_TRUE(wipeClosing);
  EXPECT_GE(engine.time().time - pressedAt, game::LiftOff::Duration(0.1f) - 0.05);
  EXPECT_EQ(userAtRequest, userSaved);
  EXPECT_EQ(rocketAtRequest, rocketSaved);
  EXPECT_LT(engine::math::Distance(workerLast, workerAtPress), 0.05f) << "the worker stays on the pad";

  // Back in the lab the rocket is built anew in closed clamps.
  ASSERT_TRUE(engine.LoadSceneNow(game::kFirstLabScene));
  Frame();
  Frame();
  game::Game* again = Find<game::Game>();
  ASSERT_NE(again, nullptr);
  game::RocketConstructor* rebuilt = again->factory()->RocketConstructor();
  ASSERT_NE(rebuilt, nullptr);
  testing_support::Step(engine, 10, kDt);
  for (const auto& side : {rebuilt->missileSiloGates.leftGate, rebuilt->missileSiloGates.rightGate}) {
    for (const auto& each : side) EXPECT_NEAR(each->localScale().x, 1.0f, 1e-4f);
  }
  EXPECT_FALSE(input->captured()) << "the lab that opens takes fingers again";
}
