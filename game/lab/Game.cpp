/*
 * Builds the lab when its scene starts and takes it apart when the scene closes. Start creates the
 * services in dependency order: saved progress first, then the configuration service, the screens,
 * the upgraders and the factory that takes them, and after those the worker. SetUpLots,
 * WireGuidance and FillScreens follow and use these objects, so moving a step up can hand a null
 * pointer to a later one. Purchases come back through one callback given to the lots, and the
 * worker's carry and drop events move the guidance arrow.
 */
#include "game/lab/Game.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/LevelTable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/InternetConnectionChecker.hpp"
#include "game/services/Max.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/CharacterUpgrader.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"
#include "game/upgrades/RockerUpgrader.hpp"
#include "game/upgrades/UpgradeRow.hpp"

namespace game {

void Game::Start() {
  engine::Engine& world = engine();
  auto* store = world.Get<engine::PreferenceStore>();
  // The steps below dereference store without a check, so a memory store is registered when the
  // engine has none.
  if (!store) store = &world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  // Static, because config still points at it after Start returns.
  static const Config kNoConfig;
  if (!config) {
    engine::Log::Error("the lab has no configuration");
    config = &kNoConfig;
  }
  const std::string sceneName = world.activeScene().name();

  userData = std::make_shared<UserData>(*store, kUserDataKey, *config);                                     // 1
  max = Max::Instance;                                                                                      // 2
  internetConnectionChecker = std::make_shared<InternetConnectionChecker>(*this, kConnectionCheckSeconds);  // 3
  if (Max* ads = max.Get()) ads->Construct(internetConnectionChecker, userData);                            // 4
  if (game::UIView* view = UIView.Get()) {                                                                  // 5
    if (SceneTransition* wipe = view->sceneTransition.Get()) wipe->Construct(focusTarget.Get(), kTransitionSeconds);
  }
  configsService = std::make_shared<ConfigsService>(*config);  // 6
  store->SetString(kIdleGameSceneKey, sceneName);              // 7
  store->Save();
  if (auto* analytics = world.Get<engine::services::Analytics>()) {  // 8
    analytics::ReportOpenLab(*analytics, sceneName, *userData);
  }
  if (engine::Camera* main = engine::Camera::Main(world)) followCamera = main->GetComponent<FollowCamera>();  // 9
  uiService = std::make_shared<UIService>(UIView.Get());                                                      // 10
  rocketData = std::make_shared<RocketData>(*store, kRocketDataKey);                                          // 11
  // The rocket's figures are reset and saved before the factory and the screens read them.
  // Launcher adds its payout before it loads a lab, so the payout comes ahead of this reset.
  rocketData->ClearRocketParameters();
  rocketData->Save();
  uiService->ConstructIdleGameScreen();  // 12
  uiService->ConstructUpgradeWindow();
  placeUpgrader = std::make_shared<PlaceUpgrader>(uiService, places, userData, configsService, &world);            // 13
  rockerUpgrader = std::make_shared<RockerUpgrader>(uiService, userData, configsService, &world);                  // 14
  factory_ = std::make_shared<PlacesFactory>(contentService.Get(), configsService, placeUpgrader, rockerUpgrader,  // 15
                                             userData, rocketData, followCamera.Get(), character.Get());
  if (game::UIView* view = UIView.Get()) factory_->sceneTransition = view->sceneTransition;
  characterProductsData = std::make_shared<CharacterProductsData>();  // 16
  const auto& stack = config->characterConfig.stackLevelItems;
  // An empty table gives a carry limit of 0 and never reaches LevelEntry, which would have no row
  // to return.
  characterProductsData->maxCarryAmount =
      stack.empty() ? 0 : LevelEntry(stack, userData->stackLevel, "stack level").stackAmount;
  if (Character* worker = character.Get()) {  // 17
    engine::Camera* main = engine::Camera::Main(world);
    worker->Construct(main, characterProductsData, userData, uiService, config->characterConfig);
  }
  // The lots come before the guidance, so that a rocket building restored from the save can
  // already be found through the factory when the first arrow is chosen.
  SetUpLots();     // 18, 19
  WireGuidance();  // 20
  FillScreens();   // 21 to 25
}

// Works in three passes over the lots: create missing records, construct, initialize. Each pass
// needs the one before it finished for all lots.
void Game::SetUpLots() {
  // Every record is created before any lot keeps a pointer into the list.
  for (const auto& lot : places) {
    // A lot with a saved record keeps it, so its bought flag and the price still to pay survive a
    // restart. Only a new lot takes its values from the editor and the configuration.
    if (!lot || userData->ProducePlaceDataById(lot->id)) continue;
    ProducePlaceData state;
    state.id = lot->id;
    state.isBought = lot->isBoughtOnStart;
    if (const ProducePlaceConfig* placeConfig = configsService->ProducePlaceConfigFor(lot->id)) {
      state.remainPrice = placeConfig->softPrice;
    } else {
      engine::Log::Error("the lot '" + lot->id + "' has no configuration; it stays hidden");
    }
    userData->producePlacesData.push_back(state);
  }
  for (const auto& lot : places) {
    if (!lot) continue;
    const ProducePlaceConfig* placeConfig = configsService->ProducePlaceConfigFor(lot->id);
    // The lot holds a raw pointer to its record, so later code must not remove or move entries of
    // that list while the lots live.
    lot->Construct(factory_, userData, userData->ProducePlaceDataById(lot->id), placeConfig, character.Get(), places);
    if (!placeConfig) lot->gameObject().SetActive(false);
  }
  engine::Ref<Game> self = this;
  // One purchase can complete the prerequisites of several lots, so the callback checks them all
  // again, skipping those without a configuration. It holds a Ref to the game and does nothing
  // once that is gone.
  const auto onSpawn = [self] {
    if (!self) return;
    for (const auto& each : self->places) {
      if (each && each->config) each->CheckCanBuy();
    }
  };
  for (const auto& lot : places) {
    if (lot && lot->config) lot->Initialize(onSpawn);
  }
}

void Game::WireGuidance() {
  // Guidance is for the first lab before any rocket has been launched; elsewhere nothing is
  // subscribed and guidanceWired_ stays false.
  if (engine().activeScene().name() != kFirstLabScene || userData->rocketLaunchesAmount != 0) return;
  Character* worker = character.Get();
  if (!worker) return;
  ProducePlace* rocketPlace = nullptr;
  // While the rocket building does not exist yet, the arrow points at the lot that will build it.
  if (!factory_->TryGePlaceById(kRocketPlaceId, rocketPlace)) {
    for (const auto& lot : places) {
      if (lot && lot->id == kRocketPlaceId) worker->LookArrow(&lot->gameObject());
    }
  }
  worker->onCarryProduct.Subscribe(this, &Game::OnCarryProduct);
  worker->onDropProduct.Subscribe(this, &Game::OnDropProduct);
  guidanceWired_ = true;
}

void Game::OnCarryProduct(Product*) {
  RocketConstructor* silo = factory_ ? factory_->RocketConstructor() : nullptr;
  // Without a silo, a consume place or a worker the arrow stays where it was.
  if (!silo || silo->consumePlaces.empty() || !character) return;
  if (ConsumePlace* first = silo->consumePlaces.front().Get()) character->LookArrow(&first->gameObject());
}

void Game::OnDropProduct(Product*) {
  RocketConstructor* silo = factory_ ? factory_->RocketConstructor() : nullptr;
  Character* worker = character.Get();
  // The worker is sent back for more only while the silo has room. With EmptyPlacesAmount at 0 the
  // arrow is left unchanged.
  if (!silo || !worker || silo->EmptyPlacesAmount() <= 0 || !worker->CanWork()) return;
  ProducePlace* oil = nullptr;
  if (factory_->TryGePlaceById(kOilFactoryPlaceId, oil)) worker->LookArrow(&oil->gameObject());
}

void Game::FillScreens() {
  IdleGameScreenViewData& screen = *uiService->idleGameScreenViewData;
  const ProducePlaceData* fuel = userData->ProducePlaceDataById(kFuelFactoryPlaceId);
  screen.showUpgradeButton.Value(fuel && fuel->isBought);
  screen.softMoney.Value(userData->softMoney);
  screen.rocketStatsViewData->damage.Value(rocketData->damage);
  screen.rocketStatsViewData->distance.Value(rocketData->distance);
  screen.rocketStatsViewData->radius.Value(rocketData->radius);
  // The callback is stored in view data reached through the service itself, so a shared_ptr
  // captured here could keep the service alive for ever. The weak pointer also makes a late click
  // do nothing.
  std::weak_ptr<UIService> ui = uiService;
  screen.upgradesShow.Value([ui] {
    if (auto service = ui.lock(); service && service->upgradeWindowViewData) {
      service->upgradeWindowViewData->isActive.Value(true);
    }
  });

  UpgradeGroupList list;
  list.reserve(5);
  placeUpgrader->Initialize(list, max.Get());
  characterUpgrader =
      std::make_shared<CharacterUpgrader>(uiService, userData, configsService, characterProductsData, &engine());
  characterUpgrader->Initialize(max.Get());
  UpgradeWindowViewData& window = *uiService->upgradeWindowViewData;
  window.tab1Upgrades.Value(list);
  // Groups are refreshed after the window has received the list, so the refreshed values reach
  // rows that are already in place.
  for (const auto& group : list) RefreshGroup(*group);
}

// The pointers are checked because they are empty if Start never ran. The upgraders share
// uiService, so they are disposed before it.
void Game::OnDestroy() {
  if (placeUpgrader) placeUpgrader->Dispose();
  if (rockerUpgrader) rockerUpgrader->Dispose();
  if (guidanceWired_) {
    if (Character* worker = character.Get()) {
      worker->onCarryProduct.Unsubscribe(this, &Game::OnCarryProduct);
      worker->onDropProduct.Unsubscribe(this, &Game::OnDropProduct);
    }
  }
  if (uiService) uiService->Dispose();
}

}  // namespace game
