/*
 * Turns the hand-placed lab into a scene that keeps itself busy with nobody at the controls.
 * RegisterBusyLab stores Build under the scene's name; Build lays out the lab, looks up its parts
 * by type and adds helpers to them. KeepProducing then feeds and empties one building in each
 * update, while CircleThumb injects pointer input, so the player's worker moves through the
 * ordinary joystick. The order in Build matters: the player is looked up before the extra workers
 * are spawned, because the last Character found is taken for the player.
 */
#include "app/BusyLab.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "game/content/HandPlacedLab.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;
using game::ProductType;

// Searches the engine's active scene, not the scene handed to Build, so the scene under
// construction has to be the active one. The pointers are borrowed and hold only while their
// objects live.
template <class T>
std::vector<T*> All(engine::Engine& engine) {
  std::vector<T*> found;
  for (const auto& object : engine.activeScene().objects()) {
    for (T* c : object->GetComponentsInChildren<T>()) found.push_back(c);
  }
  return found;
}

// Keeps a building producing: takes each finished product away and refills the recipe.
class KeepProducing : public engine::Component {
 public:
  engine::Ref<game::ProducePlace> place;

 protected:
  void Update(float) override {
    game::ProducePlace* building = place.Get();
    if (!building || !building->factory) return;
    game::Product* made = nullptr;
    // At most one finished product is taken away per update.
    if (building->distributePlace->TryUseProduct(made)) engine::Destroy(&made->gameObject());
    for (const game::PriceItem& item : building->config.pricePerItem.items) {
      game::ConsumePlace* station = building->PlaceFor(item.type);
      // Tops the station up to one recipe's worth: with 3 needed and 1 there, two products are
      // spawned. The break ends this update's refill when no product comes or the station refuses
      // it, instead of trying on within the same frame.
      while (station && station->productsAmount < item.amount) {
        game::Product* product = building->factory->JustSpawnProduct(item.type);
        if (!product || !station->TryPlaceProduct(product)) break;
      }
    }
  }
};

// The thumb of a player who walks the worker round and round.
class CircleThumb : public engine::Component {
 public:
  engine::Ref<engine::FloatingJoystick> joystick;
  Vector2 centre{300.0f, 300.0f};
  float deflection = 0.5f;  // half the joystick's travel: half speed
  float turnsPerSecond = 0.25f;

 protected:
  // The first update that finds an Input only presses the thumb down at the centre; later ones
  // move it and never lift it. At 0.25 turns per second a circle takes four seconds, and a
  // joystick radius of 100 with deflection 0.5 gives a circle of radius 50. Without a joystick the
  // thumb rests at the centre.
  void Update(float dt) override {
    auto* input = engine().Get<engine::Input>();
    if (!input) return;
    if (!down_) {
      input->InjectPointerDown(kThumb, centre);
      down_ = true;
      return;
    }
    angle_ += dt * turnsPerSecond * 2.0f * engine::math::Pi;
    const float reach = joystick ? joystick->radius() * deflection : 0.0f;
    input->InjectPointerMove(kThumb, centre + Vector2(std::cos(angle_), std::sin(angle_)) * reach);
  }

 private:
  // Press and moves must carry the same pointer id to count as one finger.
  static constexpr int kThumb = 7;
  bool down_ = false;
  float angle_ = 0.0f;
};

const ProductType kStackKinds[] = {ProductType::Oil,    ProductType::Fuel,   ProductType::Saltpeter,
                                   ProductType::TNT,    ProductType::RedOre, ProductType::Cannonball,
                                   ProductType::Warhead};

void Build(engine::Engine& engine, engine::Scene& scene) {
  game::content::BuildHandPlacedLab(engine, scene);
  game::Character* player = nullptr;
  for (game::Character* c : All<game::Character>(engine)) player = c;
  auto places = All<game::ProducePlace>(engine);
  // Without a character or a production building the plain lab is left as it is.
  if (!player || places.empty()) return;
  std::shared_ptr<game::PlacesFactory> factory = places.front()->factory;

  engine::GameObject* helpers = engine.CreateObject("Busy helpers");
  for (game::ProducePlace* place : places) helpers->AddComponent<KeepProducing>()->place = place;

  // A helper worker in each deposit: empty-handed as it comes in, it mines. The joystick steers
  // every worker, so the helpers get no walking speed and stay where they are.
  game::CharacterConfig standing = player->config;
  // The config is a copy, so the player's worker keeps its own speed.
  standing.speed = 0.0f;
  for (game::ProductDeposits* deposit : All<game::ProductDeposits>(engine)) {
    engine::GameObject* miner =
        engine.Instantiate(game::content::kWorkerTemplate, deposit->transform().position() + Vector3(1.2f, 0.0f, 0.0f));
    auto* worker = miner->GetComponent<game::Character>();
    // Each helper gets its own products data, so its load and limit stay apart from the player's.
    auto stack = std::make_shared<game::CharacterProductsData>();
    stack->maxCarryAmount = 5;
    worker->Construct(player->camera.Get(), stack, nullptr, nullptr, standing);
  }

  // The player's worker beside the fuel factory with a tall stack.
  player->productsData->maxCarryAmount = kBusyLabStack;
  player->transform().SetPosition(Vector3(4.2f, 0.0f, -2.4f));  // its circle keeps clear of the stations
  for (int i = 0; i < kBusyLabStack; ++i) {
    // Seven kinds in turn over twenty products: the first six appear three times, the last one
    // twice.
    game::Product* product = factory->JustSpawnProduct(kStackKinds[i % std::size(kStackKinds)]);
    if (auto* loose = product->GetComponent<game::Carryable>()) loose->MakeOrdinaryItem();
    player->Carry(product, 0.25f);
  }
  auto* thumb = helpers->AddComponent<CircleThumb>();
  for (auto* joystick : All<engine::FloatingJoystick>(engine)) thumb->joystick = joystick;

  // Loose products lying about the yard, off the worker's way; they stay.
  const ProductType raw[] = {ProductType::Oil, ProductType::Saltpeter, ProductType::RedOre};
  for (int i = 0; i < kBusyLabLooseProducts; ++i) {
    game::Product* product = factory->JustSpawnProduct(raw[i % 3]);
    // Rows of ten: product 23 lies at x = -3.0 + 2.7 = -0.3 and z = -9.5 + 1.6 = -7.9.
    const float x = -3.0f + 0.9f * static_cast<float>(i % 10);
    const float z = -9.5f + 0.8f * static_cast<float>(i / 10);
    product->transform().SetPosition(Vector3(x, 0.0f, z));
    product->GetComponent<game::Carryable>()->autoDestroyDelay = 1e9f;
  }
}

}  // namespace

void RegisterBusyLab(engine::Engine& engine) { engine.scenes().Register(kBusyLabScene, Build); }

}  // namespace app
