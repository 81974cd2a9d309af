/*
 * Turns the products on a building's input stations into one output product per batch. Construct
 * must come first: until it supplies the place's data, Update does nothing. Each frame outside a
 * batch, DecideState checks workers, resources and output space in that order, and pays the recipe
 * as it enters Process; Update then runs the timer down and Spawn delivers the product and returns
 * to Idle. Upgrade events change duration and slot counts through UpdateLevelState, while the
 * trigger volume opens and closes the recipe bubble.
 */
#include "game/lab/ProducePlace.hpp"

#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/data/LevelTable.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {

// Appends the format with its "{0}" replaced by the index.
void AppendWithIndex(std::string& line, std::string_view format, int index) {
  // Only the first placeholder is replaced: "a{0}b" with index 2 appends "a2b", where 3 is the
  // length of "{0}". A format without one is appended unchanged.
  const size_t at = format.find("{0}");
  if (at == std::string_view::npos) {
    line.append(format);
    return;
  }
  line.append(format.substr(0, at));
  line.append(std::to_string(index));
  line.append(format.substr(at + 3));
}

}  // namespace

void ProducePlace::Construct(std::shared_ptr<PlacesFactory> factory, ProducePlaceData* producePlaceData,
                             const ProducePlaceConfig& config, std::shared_ptr<PlaceUpgrader> upgrader,
                             FollowCamera* followCamera) {
  this->factory = std::move(factory);
  this->producePlaceData = producePlaceData;
  this->config = config;
  this->upgrader = std::move(upgrader);
  this->followCamera = followCamera;
  workers.clear();
  animationBoolNameHash = engine::Animator::StringToHash(config.animationBoolName);
  UpdateLevelState();
  // Follows UpdateLevelState, which sets the duration for the current level; the first batch would
  // otherwise start from an older value.
  produceTimer = currentDurationForItem;
  // Uses the member, because the parameter of the same name has been moved from by now.
  if (this->upgrader) this->upgrader->onPlaceUpgrade.Subscribe(this, &ProducePlace::CheckIdAndUpdateLevelState);
  if (infoCanvas) CloseBubble();
  if (!config.pricePerItem.items.empty() && infoCanvas) {
    if (engine::ui::Label* label = infoText.Get()) {
      label->SetText(RecipeLine(config.pricePerItem, config.produceProductType));
      label->fontSize = kRecipeFontSize;
    }
  }
}

// Lists kinds, not amounts: a recipe of Oil and RedOre that makes Fuel gives the input format with
// 2, a plus sign, the input format with 6, then the output format with 3.
std::string ProducePlace::RecipeLine(const Price& recipe, ProductType output) {
  std::string line;
  for (size_t i = 0; i < recipe.items.size(); ++i) {
    if (i > 0) line.push_back('+');
    AppendWithIndex(line, kRecipeInput, ProductTypeIconIndex(recipe.items[i].type));
  }
  AppendWithIndex(line, kRecipeOutput, ProductTypeIconIndex(output));
  return line;
}

int ProducePlace::ProductTypeIconIndex(ProductType type) {
  switch (type) {
    case ProductType::Oil:
      return 2;
    case ProductType::Saltpeter:
      return 4;
    case ProductType::RedOre:
      return 6;
    case ProductType::Fuel:
      return 3;
    case ProductType::Cannonball:
      return 7;
    case ProductType::TNT:
      return 5;
    case ProductType::Warhead:
      return 8;
    default:
      return 0;
  }
}

void ProducePlace::SetSlotsActive(const std::vector<engine::Ref<ProductPlace>>& slots, int placesAmount) {
  // With an amount of 3 and five slots, indices 0 to 2 are switched on, 3 and 4 off. An amount
  // above the slot count switches them all on, and a null slot still uses up its index.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (ProductPlace* slot = slots[i].Get()) slot->gameObject().SetActive(static_cast<int>(i) < placesAmount);
  }
}

void ProducePlace::UpdateLevelState() {
  if (!producePlaceData) return;
  // The upgrader never raises a level past its table; a level off the table (a shortened table)
  // reads as the last entry, with a log line.
  if (!config.speedLevelItems.empty()) {
    // Only the duration changes here, not the running timer: with 2.5 s left, a batch still takes
    // those 2.5 s, and the new duration counts from the next reset. An empty speed table keeps the
    // previous duration, whereas an empty places table below switches every slot off.
    currentDurationForItem =
        LevelEntry(config.speedLevelItems, producePlaceData->speedLevel, config.id + " speed").produceDuration;
  }
  const int placesAmount =
      config.placesLevelItems.empty()
          ? 0
          : LevelEntry(config.placesLevelItems, producePlaceData->placesLevel, config.id + " places").placesAmount;
  if (DistributePlace* output = distributePlace.Get()) SetSlotsActive(output->productPlacePoints, placesAmount);
  for (const auto& input : consumePlaces) {
    if (ConsumePlace* station = input.Get()) SetSlotsActive(station->productPlacePoints, placesAmount);
  }
  if (DistributePlace* output = distributePlace.Get()) output->CheckEmptyPlaces();
  // A running batch has already been paid for. Resetting it to Idle would make DecideState take
  // the recipe a second time for the same product.
  if (processState != ProcessState::Process) processState = ProcessState::Idle;
}

void ProducePlace::CheckIdAndUpdateLevelState(const std::string& id, ParameterForUpgrade p) {
  // The event also arrives for upgrades of other places, so the id decides whether this one
  // reacts.
  if (!producePlaceData || id != producePlaceData->id) return;
  FollowCamera* camera = followCamera.Get();
  // The callbacks may run after this place is gone, so they hold a Ref and check it instead of
  // capturing this.
  engine::Ref<ProducePlace> self(this);
  auto delayed = [self, p] {
    ProducePlace* place = self.Get();
    if (!place) return;
    place->UpdateLevelState();
    if (p == ParameterForUpgrade::Speed && place->speedUpEffect) place->speedUpEffect->Play();
  };
  auto after = [self, p] {
    ProducePlace* place = self.Get();
    if (place && p == ParameterForUpgrade::Speed && place->speedUpEffect) place->speedUpEffect->Stop();
  };
  if (camera) {
    camera->ShowNewTargetForSeconds(&transform(), kShowSeconds, kShowActionDelay, delayed, nullptr, after);
  } else {
    delayed();  // no camera to lend: the new level applies at once
    after();
  }
}

ConsumePlace* ProducePlace::PlaceFor(ProductType type) const {
  for (const auto& input : consumePlaces) {
    ConsumePlace* station = input.Get();
    if (station && station->Accepts(type)) return station;
  }
  return nullptr;
}

// Checks the whole recipe before anything is taken, so SpendResources does not stop halfway for
// lack of goods. An empty recipe counts as satisfied, which lets a place produce from nothing.
bool ProducePlace::CheckEnoughResources() const {
  for (const PriceItem& item : config.pricePerItem.items) {
    const ConsumePlace* station = PlaceFor(item.type);
    if (!station || station->productsAmount < item.amount) return false;
  }
  return true;
}

void ProducePlace::SpendResources(const engine::Vector3& consumePoint) {
  for (const PriceItem& item : config.pricePerItem.items) {
    ConsumePlace* station = PlaceFor(item.type);
    if (!station) return;
    // One call for each unit: a recipe of 2 Oil and 1 RedOre makes three SpendProduct calls, all
    // towards the same point.
    for (int i = 0; i < item.amount; ++i) station->SpendProduct(consumePoint);
  }
}

void ProducePlace::Spawn() {
  Product* product = factory ? factory->JustSpawnProduct(config.produceProductType) : nullptr;
  // A raw kind's template is made to lie on the ground (the pump makes oil, as the deposit throws
  // it); what a building makes lives in slots and on the stack, where it must neither fall nor
  // time out.
  if (Carryable* loose = product ? product->GetComponent<Carryable>() : nullptr) loose->MakeOrdinaryItem();
  if (DistributePlace* output = distributePlace.Get()) {
    if (product) {
      output->SpawnToEmptySpace(product, transform().position());
      PlaySound(engine(), SoundCue::ProductReady, transform().position());
    }
  } else if (product) {
    engine::Destroy(&product->gameObject());
  }
  // Reached even when no product could be made, so the place decides afresh on the next frame
  // instead of staying in Process.
  processState = ProcessState::Idle;
}

void ProducePlace::DecideState() {
  // Missing workers hide the other reasons to wait, and a required amount of 0 lets the place run
  // unattended. These conditions are tested only between batches, so a worker who leaves during
  // one does not stop it.
  if (static_cast<int>(workers.size()) < config.necessaryWorkersAmount) {
    processState = ProcessState::WaitWorkers;
  } else if (CheckEnoughResources()) {
    const DistributePlace* output = distributePlace.Get();
    if (output && output->hasEmptyPlace) {
      // Held only while the resources are being spent; by the time DecideState returns, the state
      // is Process.
      processState = ProcessState::CanProcess;
      SpendResources(transform().position());
      processState = ProcessState::Process;
    } else {
      processState = ProcessState::WaitEmptyPlaceForProduct;
    }
  } else {
    processState = ProcessState::WaitForResources;
  }
}

void ProducePlace::Update(float deltaTime) {
  if (!producePlaceData) return;  // not constructed yet
  if (processState != ProcessState::Process) DecideState();
  // Taken after DecideState, so when the next batch can start at once the figures stay in their
  // working pose between two products.
  const bool producing = processState == ProcessState::Process;
  for (const auto& w : workers) {
    if (Character* worker = w.Get()) {
      if (engine::Animator* figure = worker->animator.Get()) figure->SetBool(animationBoolNameHash, producing);
      worker->SetState(producing ? CharacterProduceState::Work : CharacterProduceState::Idle);
    }
  }
  if (engine::Animator* building = producePlaceAnimator.Get()) building->SetBool(generateResourcePPA, producing);
  if (!producing) return;
  // The product appears on the frame after the timer runs out: from 1.0 with steps of 0.4 it goes
  // 0.6, 0.2, -0.2, and the fourth frame spawns. The reset drops the overshoot.
  if (produceTimer > 0.0f) {
    produceTimer -= deltaTime;
  } else {
    produceTimer = currentDurationForItem;
    Spawn();
  }
}

void ProducePlace::ProducePlaceEffect() {
  if (engine::ParticleEffect* fx = producePlaceEffects.Get()) fx->Play();
}

void ProducePlace::OpenBubble() {
  // A place that makes something from nothing (the oil pump) has no recipe to show.
  if (!HasRecipe()) return;
  if (engine::GameObject* bubble = infoCanvas.Get()) {
    auto& tweens = engine::TweenManager::Of(engine());
    // Ends a closing tween that may still be running, so that two tweens do not pull the same
    // scale in opposite directions.
    tweens.Kill(bubble->transform());
    tweens.ScaleTo(bubble->transform(), kBubbleScale, kBubbleOpenDuration).SetEase(showBubble);
  }
}

// Has no recipe check, unlike OpenBubble: Construct also calls it to shrink the bubble of a place
// that has nothing to show.
void ProducePlace::CloseBubble() {
  if (engine::GameObject* bubble = infoCanvas.Get()) {
    auto& tweens = engine::TweenManager::Of(engine());
    tweens.Kill(bubble->transform());
    tweens.ScaleTo(bubble->transform(), 0.0f, kBubbleCloseDuration).SetEase(engine::Ease::InQuart);
  }
}

void ProducePlace::OnActorEnter(engine::Collider&) { OpenBubble(); }
void ProducePlace::OnActorExit(engine::Collider&) { CloseBubble(); }

void ProducePlace::OnEnable() {
  if (TriggerEventsProvider* volume = triggerEventsProvider.Get()) {
    volume->SubscribeEnter(this, &ProducePlace::OnActorEnter);
    volume->SubscribeExit(this, &ProducePlace::OnActorExit);
  }
}

void ProducePlace::Start() {
  // The handler is added only when the animator sits on this same object; with an animator
  // elsewhere, this component does not listen for the event.
  if (engine::Animator* building = producePlaceAnimator.Get(); building && &building->gameObject() == &gameObject()) {
    building->AddEventHandler(this, "ProducePlaceEffect", &ProducePlace::ProducePlaceEffect);
  }
}

void ProducePlace::OnDisable() {
  if (TriggerEventsProvider* volume = triggerEventsProvider.Get()) {
    volume->UnsubscribeEnter(this, &ProducePlace::OnActorEnter);
    volume->UnsubscribeExit(this, &ProducePlace::OnActorExit);
  }
  if (upgrader) upgrader->onPlaceUpgrade.Unsubscribe(this, &ProducePlace::CheckIdAndUpdateLevelState);
}

}  // namespace game
