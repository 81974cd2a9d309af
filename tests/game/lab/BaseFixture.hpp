/*
 * Builds a small lab world in which tests can buy lots and see real buildings appear. The
 * constructor installs the recorder, seeds a configuration with the rocket place and registers the
 * templates. A test then extends the configuration, calls Open to create the records and the
 * factory, lays out lots with AddLot, and calls ConstructLots to wire them up. Open must come
 * before ConstructLots, which reads the records, configs and factory it makes. Payer and lots
 * share one user record, so a payment shows both in the money and in the lot's remaining price.
 */
#pragma once
// The lab's test lab (LabFixture) with the player's saved records, a real places factory over a
// configuration, an analytics recorder, a coin, a deposit building and a small rocket object
// (silo, rocket segments with input stations, launcher) registered as templates, and helpers to
// lay out lots the way a lab scene does.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Analytics.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/upgrades/RockerUpgrader.hpp"
#include "tests/game/lab/LabFixture.hpp"

namespace lab_test {

// These strings are template keys and, for the templates below, also the names of the root objects
// built. A test can therefore look for a spawned coin in the scene with Find(kCoin).
inline constexpr const char* kCoin = "Test Coin";
inline constexpr const char* kDeposit = "Test Deposit";
inline constexpr const char* kRocket = "Test Rocket";
inline constexpr const char* kSiloSegment = "Test Silo Segment";
inline constexpr const char* kRocketSegment = "Test Rocket Segment";
inline constexpr int kSegmentSlots = 4;

// Keeps reported events in the order they arrive, and counts buffer sends instead of sending
// anything. The using declaration keeps the base class's other ReportEvent overloads callable,
// since the override would otherwise hide them.
class RecordingAnalytics : public engine::services::Analytics {
 public:
  using Analytics::ReportEvent;
  void ReportEvent(const std::string& name, const engine::services::AnalyticsParams& params) override {
    events.push_back({name, params});
  }
  void SendEventsBuffer() override { ++sends; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
  }
  std::vector<engine::services::AnalyticsEvent> events;
  int sends = 0;
};

// Makes the smallest usable place: one speed entry and one places entry, both with a first value
// of 0, so a test spells out just the id, prerequisites, price and building. An empty needs list
// means that no other lot has to be bought first.
inline game::ProducePlaceConfig PlaceConfig(const std::string& id, std::vector<std::string> needs, int price,
                                            const std::string& prefab) {
  game::ProducePlaceConfig config;
  config.id = id;
  config.placePrefab = prefab;
  config.needToBeBoughtFirstIds = std::move(needs);
  config.softPrice = price;
  config.speedLevelItems = {{0, 1.0f}};
  config.placesLevelItems = {{0, 1}};
  return config;
}

// The shared pointers stay null until Open runs, while config can be edited freely before that.
// Lambdas registered here capture this, so the fixture must stay at one address for as long as the
// engine can call them.
struct Base : Lab {
  game::Config config;
  RecordingAnalytics* analytics = nullptr;
  std::shared_ptr<game::UserData> user;
  std::shared_ptr<game::RocketData> rocketData;
  std::shared_ptr<game::ConfigsService> configs;
  std::shared_ptr<game::RockerUpgrader> rockerUpgrader;
  std::vector<engine::Ref<game::FoundationPlace>> lots;

  explicit Base(int money = 100) {
    // The engine owns the recorder and this pointer only observes it. The downcast is valid
    // because the object stored under the Analytics interface was created as a RecordingAnalytics
    // on the same line.
    analytics = static_cast<RecordingAnalytics*>(
        &engine.Set<engine::services::Analytics>(std::make_unique<RecordingAnalytics>()));
    config.initSoftMoney = money;
    // The rocket place is part of the configuration from the start, free and without
    // prerequisites. It replaces the single places entry from PlaceConfig with four, whose second
    // values run from 1 to 4.
    game::ProducePlaceConfig rocket = PlaceConfig(game::kRocketPlaceId, {}, 0, kRocket);
    rocket.placesLevelItems = {{0, 1}, {0, 2}, {0, 3}, {0, 4}};
    config.producePlaceConfigs.push_back(rocket);
    RegisterBaseTemplates();
    content->moneyPrefab = kCoin;
  }

  // The records and the factory, over the configuration as it stands now.
  void Open() {
    // The starting money comes from config here, so a test that wants another amount sets
    // initSoftMoney before calling Open. The upgrader needs user and configs, and the factory
    // needs the upgrader as well, which fixes the order of these lines.
    user = std::make_shared<game::UserData>(*store, "userData", config);
    rocketData = std::make_shared<game::RocketData>(*store, "rocketData");
    configs = std::make_shared<game::ConfigsService>(config);
    rockerUpgrader = std::make_shared<game::RockerUpgrader>(nullptr, user, configs);
    factory = std::make_shared<game::PlacesFactory>(content, configs, nullptr, rockerUpgrader, user, rocketData,
                                                    nullptr, character);
    // The worker pays from the same record the lots are given. With a separate UserData, its
    // payments would not show in user->softMoney.
    character->userData = user;
  }

  // A lot the way a lab scene lays it out: its volume and its price label.
  game::FoundationPlace* AddLot(const std::string& id, const engine::Vector3& at, bool boughtOnStart = false) {
    engine::GameObject* object = engine.CreateObject("Lot " + id);
    object->transform().SetPosition(at);
    auto* trigger = object->AddComponent<engine::Collider>(engine::ColliderShape::Box, true);
    trigger->size = engine::Vector3(3.0f, 1.0f, 3.0f);
    auto* volume = object->AddComponent<game::TriggerEventsProvider>();
    // The lot component is added while its object is inactive, and the object is switched on again
    // once id, isBoughtOnStart and the trigger provider are set. The component therefore has its
    // fields by the time its object becomes active.
    object->SetActive(false);
    auto* lot = object->AddComponent<game::FoundationPlace>();
    lot->id = id;
    lot->isBoughtOnStart = boughtOnStart;
    lot->triggerEventsProvider = volume;
    object->SetActive(true);
    lots.emplace_back(lot);
    return lot;
  }

  // What the lab's composition root does with its lots: records, construction, then initialisation.
  void ConstructLots() {
    // Records that already exist are left alone, which lets a test push a bought or partly paid
    // record before this call and have it restored. A new record starts with the full price, or
    // with 0 when no configuration has the lot's id, and counts as bought if the lot is marked so.
    for (const auto& lot : lots) {
      if (!user->ProducePlaceDataById(lot->id)) {
        game::ProducePlaceData data;
        data.id = lot->id;
        data.isBought = lot->isBoughtOnStart;
        const game::ProducePlaceConfig* c = configs->ProducePlaceConfigFor(lot->id);
        data.remainPrice = c ? c->softPrice : 0;
        user->producePlacesData.push_back(data);
      }
    }
    // Record pointers are fetched in a second pass, after the first has added all missing records,
    // because growing the list may move its elements and leave earlier pointers dangling.
    for (const auto& lot : lots) {
      lot->Construct(factory, user, user->ProducePlaceDataById(lot->id), configs->ProducePlaceConfigFor(lot->id),
                     character, lots);
    }
    // The callback asks each lot to check again whether it can be bought. It walks the whole list,
    // so all lots must be constructed before the first is initialised. If B needs A, buying A
    // makes B appear in the same frame through this check.
    for (const auto& lot : lots) {
      lot->Initialize([this] {
        for (const auto& each : lots) each->CheckCanBuy();
      });
    }
  }

  // Objects already marked for destruction are skipped, since they can still be in the scene's
  // list until the engine removes them.
  int Deposits() {
    int n = 0;
    for (const auto& object : engine.activeScene().objects()) {
      if (!object->IsDestroying() && object->GetComponent<game::ProductDeposits>()) ++n;
    }
    return n;
  }

  void RegisterBaseTemplates() {
    // The builders only describe the objects; a scene gets one when a template is instantiated.
    // Each returns its root, to which the other parts are attached as children.
    engine.RegisterTemplate(kCoin, [](engine::Engine& e) { return e.CreateObject(kCoin); });
    engine.RegisterTemplate(kDeposit, [](engine::Engine& e) {
      engine::GameObject* root = e.CreateObject(kDeposit);
      root->AddComponent<game::ProductDeposits>()->type = game::ProductType::Saltpeter;
      return root;
    });
    engine.TagTemplate(kDeposit, game::PlacesFactory::kDepositTag);
    engine.RegisterTemplate(kSiloSegment, [](engine::Engine& e) {
      engine::GameObject* root = e.CreateObject(kSiloSegment);
      auto* silo = root->AddComponent<game::MissileSilo>();
      silo->leftGate = &e.CreateObject("Left", &root->transform())->transform();
      silo->rightGate = &e.CreateObject("Right", &root->transform())->transform();
      return root;
    });
    // This builder captures this for the Lab helpers that fill the station. The animator gets a
    // trigger parameter named "OpenCap" and a single state without a clip, enough for code that
    // sets the trigger by name.
    engine.RegisterTemplate(kRocketSegment, [this](engine::Engine& e) {
      engine::GameObject* root = e.CreateObject(kRocketSegment);
      auto controller = std::make_shared<engine::AnimatorController>();
      controller->AddParameter("OpenCap", engine::AnimatorParameterType::Trigger).AddState("Closed", nullptr);
      auto* segment = root->AddComponent<game::RocketSegment>();
      segment->animator = root->AddComponent<engine::Animator>(controller);
      engine::GameObject* input = e.CreateObject("Input", &root->transform());
      auto* trigger = input->AddComponent<engine::Collider>(engine::ColliderShape::Box, true);
      trigger->size = engine::Vector3(2.0f);
      auto* volume = input->AddComponent<game::TriggerEventsProvider>();
      // The station gets its kinds, trigger provider and slots while its object is off, in the
      // same way as a lot does in AddLot.
      input->SetActive(false);
      auto* station = input->AddComponent<game::ConsumePlace>();
      station->consumeTypes = AllKinds();
      station->provider = volume;
      AddSlots(station, kSegmentSlots, kSegmentSlots);
      input->SetActive(true);
      segment->consumePlace = station;
      return root;
    });
    engine.RegisterTemplate(kRocket, [](engine::Engine& e) {
      engine::GameObject* root = e.CreateObject(kRocket);
      root->AddComponent<game::Rocket>();
      engine::GameObject* silo = e.CreateObject("Silo", &root->transform());
      engine::GameObject* segments = e.CreateObject("Segments", &root->transform());
      // The nose and the silo top sit inside the containers that the constructor is given for its
      // segments. Each container therefore starts with one child, which a test that counts
      // children has to allow for.
      engine::GameObject* head = e.CreateObject("Nose", &segments->transform());
      engine::GameObject* top = e.CreateObject("Silo top", &silo->transform());
      engine::GameObject* pad = e.CreateObject("Launcher", &root->transform());
      pad->transform().SetLocalPosition(engine::Vector3(6.0f, 0.0f, 0.0f));
      auto* padTrigger = pad->AddComponent<engine::Collider>(engine::ColliderShape::Box, true);
      padTrigger->size = engine::Vector3(2.0f);
      auto* padVolume = pad->AddComponent<game::TriggerEventsProvider>();
      // The launcher's button, texts and trigger provider are filled in before the pad is switched
      // on again, so it does not become active with empty references.
      pad->SetActive(false);
      auto* launcher = pad->AddComponent<game::Launcher>();
      launcher->provider = padVolume;
      launcher->button = &e.CreateObject("Button", &pad->transform())->transform();
      launcher->text = e.CreateObject("Armed", &pad->transform());
      launcher->timerCanvas = e.CreateObject("Bubble", &pad->transform());
      auto* label = launcher->timerCanvas->AddComponent<engine::ui::Label>();
      launcher->timerText = label;
      launcher->triggerAnimationName = "Press";
      pad->SetActive(true);
      auto* constructor = root->AddComponent<game::RocketConstructor>();
      constructor->launcher = launcher;
      constructor->missileSilosContainer = &silo->transform();
      constructor->rocketSegmentsContainer = &segments->transform();
      constructor->rocketHead = &head->transform();
      constructor->missileHead = &top->transform();
      constructor->missileSiloSegmentPrefab = kSiloSegment;
      constructor->rocketSegmentPrefab = kRocketSegment;
      // The rocket's start and step offsets (0.5 and 1.5) differ from the silo's (0.25 and 1.0),
      // so a mix-up between the two would show in the positions.
      constructor->rocketHeadInitPosition = engine::Vector3(0.0f, 0.0f, 0.5f);
      constructor->missileHeadInitPosition = engine::Vector3(0.0f, 0.0f, 0.25f);
      constructor->rocketZOffsetPerSegment = 1.5f;
      constructor->missileZOffsetPerSegment = 1.0f;
      return root;
    });
  }
};

}  // namespace lab_test
