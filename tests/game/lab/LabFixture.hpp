/*
 * The constructor builds in order of need: input, store and camera, then the product templates,
 * the content list that names them, the factory on top of that list, and the worker last. Tests
 * then load a stack, place figures in volumes and step time, reading results through the public
 * members. Step and StepUntil use the same kDt, so frame counts mean the same in both.
 */
#pragma once
// A small lab for the tests: an engine stepped one fixed step per frame, a camera, the worker with a
// stack and an animator that declares the worker's parameters, product templates for every kind
// and helpers that build stations and volumes the way the lab's templates do.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/ContentService.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/Product.hpp"
#include "tests/support/TestSupport.hpp"

namespace lab_test {

// Frame counts in the tests rest on this: 50 frames are one second, and 0.25 s is over after 13
// frames.
inline constexpr float kDt = 0.02f;  // one frame, one fixed step
inline constexpr const char* kMineFlag = "MineOil";

// The name is both the key a template is registered under and the name of the object it makes.
// Content entries use the same function, so the two cannot drift apart. A kind outside the cases
// gives "None", for which the lab registers no template.
inline const char* TemplateName(game::ProductType type) {
  switch (type) {
    case game::ProductType::Oil:
      return "Oil";
    case game::ProductType::Saltpeter:
      return "Saltpeter";
    case game::ProductType::RedOre:
      return "Red Ore";
    case game::ProductType::Fuel:
      return "Fuel";
    case game::ProductType::Cannonball:
      return "Cannonball";
    case game::ProductType::TNT:
      return "TNT";
    case game::ProductType::Warhead:
      return "Warhead";
    default:
      return "None";
  }
}

// Relies on the numeric values of the enum: a kind below 50 counts as raw and gets the parts of a
// loose item in its template. The number given to a new kind therefore decides how its template is
// built.
inline bool IsRaw(game::ProductType type) { return static_cast<int>(type) < 50; }

struct Lab {
  // Declared first, so it is built before the other members and destroyed after them; the raw
  // pointers below lead to objects made through it.
  engine::Engine engine;
  engine::MemoryPreferenceStore* store = nullptr;
  engine::Input* input = nullptr;
  engine::Camera* camera = nullptr;
  game::Character* character = nullptr;
  // Held here as well as by the worker, so tests can read the carried products without asking the
  // character.
  std::shared_ptr<game::CharacterProductsData> stack = std::make_shared<game::CharacterProductsData>();
  game::ContentService* content = nullptr;
  std::shared_ptr<game::PlacesFactory> factory;
  game::CharacterConfig characterConfig;

  explicit Lab(int capacity = 5) {
    input = &engine.Add<engine::Input>();
    // The downcast holds because Set returns the object passed in just here, which is a
    // MemoryPreferenceStore.
    store = static_cast<engine::MemoryPreferenceStore*>(
        &engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>()));
    engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetRotation(engine::math::Euler(45.0f, 0.0f, 0.0f));
    camera->MakeMain();
    RegisterProductTemplates();
    content = engine.CreateObject("Content")->AddComponent<game::ContentService>();
    // An entry holds only a kind and a template name, so a kind can be spawned only if a template
    // of exactly that name is registered.
    for (auto type : AllKinds()) content->products.push_back({type, TemplateName(type)});
    // Only the content service is supplied. The other seven dependencies are null, so the factory
    // calls a test makes must not need them.
    factory =
        std::make_shared<game::PlacesFactory>(content, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // 50 units from the origin, clear of the volumes the tests set up around it, so no station
    // notices the worker before a test moves him.
    character = MakeCharacter("Worker", engine::Vector3(-50.0f, 0.0f, 0.0f), stack, capacity);
  }

  // One list feeds both the templates and the content entries. A kind left out here gets neither;
  // NON is left out because it is no product.
  static std::vector<game::ProductType> AllKinds() {
    using game::ProductType;
    return {ProductType::Oil,        ProductType::Saltpeter, ProductType::RedOre, ProductType::Fuel,
            ProductType::Cannonball, ProductType::TNT,       ProductType::Warhead};
  }

  void RegisterProductTemplates() {
    for (auto type : AllKinds()) {
      // The kind is captured by value, since the lambda runs later, at each spawn, when the loop
      // variable is gone.
      engine.RegisterTemplate(TemplateName(type), [type](engine::Engine& e) {
        engine::GameObject* item = e.CreateObject(TemplateName(type));
        auto* product = item->AddComponent<game::Product>(type, 0.5f);
        // Raw kinds get what an item lying loose needs: a trigger, a rigidbody and a Carryable
        // that refers to both. Other kinds are a bare Product.
        if (IsRaw(type)) {
          auto* trigger = item->AddComponent<engine::Collider>(engine::ColliderShape::Sphere, true);
          trigger->radius = 0.4f;
          auto* body = item->AddComponent<engine::Rigidbody>();
          auto* carryable = item->AddComponent<game::Carryable>();
          carryable->product = product;
          carryable->rbProduct = body;
          carryable->collidersProduct.emplace_back(trigger);
        }
        return item;
      });
    }
  }

  // The caller supplies the stack data, so two figures made with separate data can be counted
  // separately, as the test with two workers does. Capacity is written into that data and replaces
  // whatever maximum it held.
  game::Character* MakeCharacter(const std::string& name, const engine::Vector3& at,
                                 std::shared_ptr<game::CharacterProductsData> data, int capacity) {
    engine::GameObject* figure = engine.CreateObject(name);
    figure->transform().SetPosition(at);
    // Trigger volumes notice the figure through this collider.
    auto* body = figure->AddComponent<engine::Collider>(engine::ColliderShape::Capsule);
    body->center = engine::Vector3(0.0f, 1.0f, 0.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    // The animator has only the parameters declared here. "Work" has to match the animation name
    // in a place's configuration, or the place would set a parameter that does not exist.
    controller->AddParameter("Speed", engine::AnimatorParameterType::Float)
        .AddParameter("Carry", engine::AnimatorParameterType::Bool)
        .AddParameter(kMineFlag, engine::AnimatorParameterType::Bool)
        .AddParameter("Work", engine::AnimatorParameterType::Bool)
        .AddState("Idle", nullptr);
    auto* figureAnimator = figure->AddComponent<engine::Animator>(controller);
    auto* worker = figure->AddComponent<game::Character>();
    worker->animator = figureAnimator;
    engine::GameObject* back = engine.CreateObject("Back", &figure->transform());
    back->transform().SetLocalPosition(engine::Vector3(0.0f, 1.0f, -0.5f));
    worker->carrySpawnPoint = &back->transform();
    engine::GameObject* marker = engine.CreateObject("Max", &back->transform());
    worker->maxFX = marker;
    engine::GameObject* arrow = engine.CreateObject("Arrow", &figure->transform());
    worker->arrow = arrow;
    data->maxCarryAmount = capacity;
    characterConfig.speed = 5.0f;
    // Comes last, when the animator, carry point, marker and arrow are already assigned.
    worker->Construct(camera, data, nullptr, nullptr, characterConfig);
    return worker;
  }

  // A product object as the places hold it (no Carryable).
  game::Product* MakeHeldProduct(game::ProductType type, float height = 0.5f) {
    // Borrows only the template's name. The object is built by hand, so a raw kind comes without
    // trigger and rigidbody too.
    engine::GameObject* item = engine.CreateObject(TemplateName(type));
    return item->AddComponent<game::Product>(type, height);
  }

  // Puts products straight onto the worker's stack.
  void Load(game::Character* worker, const std::vector<game::ProductType>& kinds) {
    // The list runs from bottom to top: the last kind given ends up on top and is the first one a
    // bin takes.
    for (auto type : kinds) worker->Carry(MakeHeldProduct(type), 0.25f);
  }

  // A trigger volume of the given size around a point.
  game::TriggerEventsProvider* MakeVolume(const std::string& name, const engine::Vector3& at,
                                          const engine::Vector3& size = engine::Vector3(2.0f)) {
    engine::GameObject* volume = engine.CreateObject(name);
    volume->transform().SetPosition(at);
    auto* trigger = volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true);
    trigger->size = size;
    return volume->AddComponent<game::TriggerEventsProvider>();
  }

  // Works for any component that has a transform and a productPlacePoints list. Slots stand one
  // unit apart along the station's x axis, and those from index active onwards start switched off:
  // with count 4 and active 2, slots 0 and 1 are open, 2 and 3 closed.
  template <class Station>
  std::vector<game::ProductPlace*> AddSlots(Station* station, int count, int active) {
    std::vector<game::ProductPlace*> slots;
    for (int i = 0; i < count; ++i) {
      engine::GameObject* slot = engine.CreateObject("Slot " + std::to_string(i), &station->transform());
      slot->transform().SetLocalPosition(engine::Vector3(static_cast<float>(i), 0.0f, 0.0f));
      auto* place = slot->AddComponent<game::ProductPlace>();
      place->spawnPoint = &slot->transform();
      station->productPlacePoints.emplace_back(place);
      slot->SetActive(i < active);
      slots.push_back(place);
    }
    return slots;
  }

  // The volume is a separate object at the same point and not a child of the station. Kinds, slots
  // and provider are all set before Construct is called.
  game::ConsumePlace* MakeConsumePlace(const engine::Vector3& at, std::vector<game::ProductType> kinds, int slots,
                                       int active) {
    game::TriggerEventsProvider* volume = MakeVolume("Input volume", at);
    engine::GameObject* object = engine.CreateObject("Input");
    object->transform().SetPosition(at);
    auto* station = object->AddComponent<game::ConsumePlace>();
    station->consumeTypes = std::move(kinds);
    AddSlots(station, slots, active);
    station->provider = volume;
    object->SetActive(false);  // subscribe to the volume now that it is set, as a template does
    object->SetActive(true);
    station->Construct();
    return station;
  }

  // Keeps the order of MakeConsumePlace: slots, provider, off and on to subscribe, then Construct.
  // It has no list of kinds, since this station only gives products out.
  game::DistributePlace* MakeDistributePlace(const engine::Vector3& at, int slots, int active) {
    game::TriggerEventsProvider* volume = MakeVolume("Output volume", at);
    engine::GameObject* object = engine.CreateObject("Output");
    object->transform().SetPosition(at);
    auto* station = object->AddComponent<game::DistributePlace>();
    AddSlots(station, slots, active);
    station->provider = volume;
    object->SetActive(false);
    object->SetActive(true);
    station->Construct();
    return station;
  }

  // Places the figure at once, without walking. A volume notices the change only when frames are
  // stepped, so a test has to step before it checks for an entry or an exit.
  void MoveTo(game::Character* worker, const engine::Vector3& at) { worker->transform().SetPosition(at); }
  void Step(int frames = 1) { testing_support::Step(engine, frames, kDt); }
  // The frame limit keeps a condition that never comes true from hanging the test. Many callers
  // drop the result, so they check the outcome on the lines that follow.
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    return testing_support::StepUntil(engine, predicate, maxFrames, kDt);
  }

  std::vector<game::ProductType> Kinds(const game::CharacterProductsData& data) const {
    std::vector<game::ProductType> kinds;
    // An empty entry is reported as NON instead of being skipped, so positions in the result match
    // positions in the stack.
    for (const auto& p : data.carriedProducts) kinds.push_back(p ? p->type : game::ProductType::NON);
    return kinds;
  }
  std::vector<game::ProductType> Kinds() const { return Kinds(*stack); }
};

}  // namespace lab_test
