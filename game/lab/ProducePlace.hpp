#pragma once
// A production building: when its input stations hold its recipe and its output station has a
// free slot it takes the inputs, produces for the duration of its speed level and puts the output
// into the output station. Its places level decides how many slots of every station are open. A
// recipe bubble opens above it while someone stands near, when it has a recipe.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/data/Config.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"

namespace game {

class Character;
class FollowCamera;
class PlacesFactory;

enum class ProcessState {
  Idle = 0,
  WaitForResources = 1,
  Process = 2,
  WaitWorkers = 3,
  WaitEmptyPlaceForProduct = 4,
  CanProcess = 10,
};

class ProducePlace : public engine::Component {
 public:
  static constexpr float kBubbleScale = 0.004f;
  static constexpr float kBubbleOpenDuration = 0.25f;
  static constexpr float kBubbleCloseDuration = 0.15f;
  static constexpr float kRecipeFontSize = 270.0f;
  static constexpr float kShowSeconds = 1.75f;
  static constexpr float kShowActionDelay = 0.5f;
  static constexpr const char* kRecipeInput = "<space=0.5em><size=120%><sprite index={0}><space=-0.3em><size=100%>";
  static constexpr const char* kRecipeOutput = "= <space=0.5em><size=120%><sprite index={0}>";

  // Editor values.
  std::vector<engine::Ref<ConsumePlace>> consumePlaces;
  engine::Ref<DistributePlace> distributePlace;
  engine::Ref<TriggerEventsProvider> triggerEventsProvider;
  engine::Ref<engine::Animator> producePlaceAnimator;
  engine::Ref<engine::ParticleEffect> producePlaceEffects;
  engine::Ref<engine::GameObject> infoCanvas;
  engine::AnimationCurve showBubble = engine::AnimationCurve::Linear();
  engine::Ref<engine::ui::Label> infoText;
  engine::Ref<engine::ParticleEffect> speedUpEffect;
  // Set by a template that lays its input stations out for any recipe: one station per kind the
  // recipe names. The places factory calls it with the configured recipe before the building is
  // constructed, so a building used by several recipes gets the stations each of them needs.
  std::function<void(ProducePlace&, const Price& recipe)> fitStationsToRecipe;
  // Run time.
  ProcessState processState = ProcessState::Idle;
  std::vector<engine::Ref<Character>> workers;
  float produceTimer = 0.0f;
  int animationBoolNameHash = 0;
  std::string generateResourcePPA = "GenerateResource";
  // Construction.
  std::shared_ptr<PlacesFactory> factory;
  ProducePlaceData* producePlaceData = nullptr;  // an entry of the player's data; it must stay put
  ProducePlaceConfig config;
  std::shared_ptr<PlaceUpgrader> upgrader;
  engine::Ref<FollowCamera> followCamera;
  float currentDurationForItem = 0.0f;

  void Construct(std::shared_ptr<PlacesFactory> factory, ProducePlaceData* producePlaceData,
                 const ProducePlaceConfig& config, std::shared_ptr<PlaceUpgrader> upgrader, FollowCamera* followCamera);
  ProductType ProducedType() const { return config.produceProductType; }
  void UpdateLevelState();
  void CheckIdAndUpdateLevelState(const std::string& id, ParameterForUpgrade p);
  bool CheckEnoughResources() const;
  void SpendResources(const engine::Vector3& consumePoint);
  ConsumePlace* PlaceFor(ProductType type) const;
  void Spawn();
  static int ProductTypeIconIndex(ProductType type);
  // The recipe line of the bubble: the inputs' icons, then "=" and the output's.
  static std::string RecipeLine(const Price& recipe, ProductType output);
  // Whether the place takes inputs at all; one that does not never opens its bubble.
  bool HasRecipe() const { return !config.pricePerItem.items.empty(); }
  // Played by an animation event of the building.
  void ProducePlaceEffect();

  void OnActorEnter(engine::Collider& other);
  void OnActorExit(engine::Collider& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void DecideState();
  void OpenBubble();
  void CloseBubble();
  static void SetSlotsActive(const std::vector<engine::Ref<ProductPlace>>& slots, int placesAmount);
};

}  // namespace game
