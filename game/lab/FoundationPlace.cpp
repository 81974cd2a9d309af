/*
 * Sells a building lot: a worker on it pays the remaining price in instalments, and the last one
 * replaces the lot with what was bought. Construct has to come first, as it supplies the record,
 * configuration and factory; Initialize then opens the lot if its prerequisites are met, or
 * rebuilds a purchase already recorded. From there trigger events pick a single payer, Update
 * takes the money and CompletePurchase spawns the building, saves and switches the lot off. Price
 * and ownership are kept in the record rather than in this component.
 */
#include "game/lab/FoundationPlace.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/SceneNames.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void FoundationPlace::Construct(std::shared_ptr<PlacesFactory> factory, std::shared_ptr<UserData> data,
                                ProducePlaceData* record, const ProducePlaceConfig* configuration, Character* player,
                                std::vector<engine::Ref<FoundationPlace>> lots) {
  placesFactory = std::move(factory);
  userData = std::move(data);
  producePlaceData = record;
  config = configuration;
  character = player;
  places = std::move(lots);
  ShowPrice();
  if (engine::ui::Label* label = priceRemain.Get(); label && label->transform().parent()) {
    // The resting scale is read before any coin can jolt the bubble, so FlyCoin can put it back to
    // this size.
    counterScale_ = label->transform().parent()->localScale();
  }
}

void FoundationPlace::Initialize(const std::function<void()>& OnSpawn) {
  // The order matters: CheckCanBuy may switch the lot on, and CheckIsBought then switches a bought
  // one off. The listener is added last because OnDisable clears onSpawn; it is not called for a
  // purchase that is merely rebuilt.
  CheckCanBuy();
  CheckIsBought();
  if (OnSpawn) onSpawn.Add(OnSpawn);
}

void FoundationPlace::CheckCanBuy() {
  if (!producePlaceData || !config || !userData) return;
  const bool launched = userData->rocketLaunchesAmount > 0;
  // Once open, a lot is not tested against its prerequisites again; only the guidance arrow is
  // reconsidered.
  if (producePlaceData->canBuy) {
    if (launched && !producePlaceData->isBought && character) character->LookArrow(&gameObject());
    return;
  }
  // An empty list of prerequisites counts as fulfilled, so such a lot opens at once. An id without
  // a record counts as not bought and keeps the lot closed.
  const bool buyable = std::all_of(config->needToBeBoughtFirstIds.begin(), config->needToBeBoughtFirstIds.end(),
                                   [this](const std::string& need) {
                                     const ProducePlaceData* other = userData->ProducePlaceDataById(need);
                                     return other && other->isBought;
                                   });
  producePlaceData->canBuy = buyable;
  gameObject().SetActive(buyable);
  if (buyable && launched && !producePlaceData->isBought && character) character->LookArrow(&gameObject());
  userData->Save();
}

void FoundationPlace::CheckIsBought() {
  if (!producePlaceData || !producePlaceData->isBought) return;
  // Passing false leaves out the purchase report and the arrow change; the blast, the sound and
  // onSpawn belong to CompletePurchase and do not occur here either.
  Spawn(false);
  gameObject().SetActive(false);
}

void FoundationPlace::OnEnable() {
  TriggerEventsProvider* volume = triggerEventsProvider.Get();
  // The flag keeps a repeated enable from attaching the handlers twice and lets OnDisable remove
  // them only if they were attached.
  if (!volume || subscribed_) return;
  volume->SubscribeEnter(this, &FoundationPlace::OnActorEnter);
  volume->SubscribeStay(this, &FoundationPlace::OnActorStay);
  volume->SubscribeExit(this, &FoundationPlace::OnActorExit);
  subscribed_ = true;
}

void FoundationPlace::OnDisable() {
  if (TriggerEventsProvider* volume = triggerEventsProvider.Get(); volume && subscribed_) {
    volume->UnsubscribeEnter(this, &FoundationPlace::OnActorEnter);
    volume->UnsubscribeStay(this, &FoundationPlace::OnActorStay);
    volume->UnsubscribeExit(this, &FoundationPlace::OnActorExit);
  }
  subscribed_ = false;
  onSpawn.Clear();
}

void FoundationPlace::TryBecomePayer(engine::Collider& other) {
  // The first payer keeps the role until it leaves. Stay events let a waiting worker take over
  // afterwards, and let one that came in too fast qualify once it slows down; the speed is not
  // checked again after that.
  if (consumer) return;
  Character* payer = other.gameObject().GetComponent<Character>();
  if (!payer) return;
  if (needCharacterStop && payer->currentMovementSpeed > kStopSpeed) return;
  consumer = payer;
}

void FoundationPlace::OnActorEnter(engine::Collider& other) { TryBecomePayer(other); }
void FoundationPlace::OnActorStay(engine::Collider& other) { TryBecomePayer(other); }

void FoundationPlace::OnActorExit(engine::Collider& other) {
  Character* leaving = other.gameObject().GetComponent<Character>();
  if (!leaving) return;
  if (consumer.Get() == leaving) consumer.Reset();
  if (userData) userData->Save();  // keeps a partly paid price
}

void FoundationPlace::Update(float deltaTime) {
  if (delay > 0.0f) {
    delay -= deltaTime;
    return;
  }
  Character* payer = consumer.Get();
  if (!payer || !producePlaceData) return;
  if (producePlaceData->remainPrice > 0) {
    // The smallest of the three limits wins: with 10 per instalment and 25 to pay, a rich worker
    // pays 10, 10 and 5, while one owning 7 pays 7 and leaves 18. With no money the amount is 0
    // and nothing happens.
    const int amount = std::min({spendMoneyPerSpawn, producePlaceData->remainPrice, payer->SoftMoney()});
    if (amount >= 1 && payer->HasSoftMoney(amount)) {
      payer->SpendSoftMoney(amount);
      producePlaceData->remainPrice = std::max(0, producePlaceData->remainPrice - amount);
      ShowPrice();
      delay = cooldown;
      FlyCoin(*payer);
    }
  }
  // Tested outside the payment branch, so the last instalment completes the purchase in the same
  // frame, and a price already at zero completes it as soon as there is a payer.
  if (producePlaceData->remainPrice <= 0) CompletePurchase();
}

void FoundationPlace::CompletePurchase() {
  if (Character* player = character.Get()) player->HideArrow(&gameObject());
  Spawn(true);
  if (!spawnBlast.empty()) engine().Instantiate(spawnBlast, transform().position());
  PlaySound(engine(), SoundCue::LotFinished, transform().position());
  producePlaceData->isBought = true;
  userData->Save();
  // Listeners run after isBought is set and saved, so they see this lot as bought, and before the
  // lot is switched off, because OnDisable clears them.
  onSpawn.Invoke();
  gameObject().SetActive(false);
}

void FoundationPlace::ShowPrice() {
  if (engine::ui::Label* label = priceRemain.Get()) {
    SetFormattedText(*label, kPriceFormat, {Digits(producePlaceData ? producePlaceData->remainPrice : 0)});
  }
}

void FoundationPlace::FlyCoin(Character& payer) {
  // The coin is only for show: the money has already been booked, so giving up here loses no
  // payment.
  if (!placesFactory) return;
  engine::GameObject* coin = placesFactory->JustSpawnMoneyPrefab();
  if (!coin) return;
  engine::Random& random = engine().random();
  engine::Transform& coinTransform = coin->transform();
  const engine::Transform* from = payer.moneySpawnPoint ? payer.moneySpawnPoint.Get() : &payer.transform();
  coinTransform.SetPosition(from->position());
  PlaySound(engine(), SoundCue::CoinFly, from->position());
  coinTransform.SetEulerAngles(engine::Vector3(static_cast<float>(random.Range(0, 360)),
                                               static_cast<float>(random.Range(0, 360)),
                                               static_cast<float>(random.Range(0, 360))));
  const engine::Vector3 lot = transform().position();
  const engine::Vector3 landing =
      lot + engine::Vector3(random.Range(-kCoinScatter, kCoinScatter), 0.0f, random.Range(-kCoinScatter, kCoinScatter));
  auto& tweens = engine::TweenManager::Of(engine());
  engine::Engine* world = &engine();
  // The landing callback uses copies and a Ref instead of this, because the last coin is still in
  // flight when CompletePurchase switches the lot off.
  const std::string blast = dollarBlast;
  engine::Ref<engine::Transform> counter;  // the price bubble: it jolts as each coin lands
  if (engine::ui::Label* label = priceRemain.Get()) counter = label->transform().parent();
  const engine::Vector3 rest = counterScale_;
  tweens.Jump(coinTransform, landing, kCoinJumpPower, 1, flyDuration).OnComplete([world, blast, lot, landing, counter,
                                                                                    rest] {
    PlaySound(*world, SoundCue::CoinLand, landing);
    if (!blast.empty()) world->Instantiate(blast, lot);
    if (engine::Transform* bubble = counter.Get()) {
      auto& jolts = engine::TweenManager::Of(*world);
      // If a coin lands while the bubble is still jolting, the old jolt is cut off and the scale
      // reset; otherwise each new jolt would start from a distorted size and the bubble would
      // drift.
      if (jolts.Kill(*bubble) > 0) bubble->SetLocalScale(rest);
      jolts.PunchScale(*bubble, rest * 0.25f, kCounterJoltSeconds, 4, 0.5f);
    }
  });
  const engine::Vector3 spin(static_cast<float>(random.Range(180, 360)), static_cast<float>(random.Range(-180, 180)),
                             static_cast<float>(random.Range(0, 300)));
  engine::Ref<engine::GameObject> coinRef = coin;
  // The spin lasts exactly as long as the jump, so its completion can remove the coin on landing.
  tweens.RotationTo(coinTransform, spin, flyDuration, engine::RotateMode::Beyond360).OnComplete([coinRef] {
    engine::Destroy(coinRef.Get());
  });
}

void FoundationPlace::Spawn(bool isBuy) {
  if (!config || !placesFactory) return;
  if (isBuy && userData) {
    if (auto* analytics = engine().Get<engine::services::Analytics>()) {
      analytics::ReportBuyPlace(*analytics, config->id, *userData);
    }
  }
  const engine::Transform& at = spawnPoint ? *spawnPoint.Get() : transform();
  const engine::Vector3 position = at.position();
  const engine::Quaternion rotation = at.rotation();
  const engine::Engine& world = engine();
  const std::string& prefab = config->placePrefab;
  // The upgrade flag takes precedence over the template's tags. A prefab with none of the three
  // tags is treated as a rocket, and an empty name spawns nothing in that last branch.
  if (config->isRocketUpgrade) {
    placesFactory->UpgradeRocket(config->rocketLevel);
  } else if (world.TemplateHasTag(prefab, PlacesFactory::kProducePlaceTag)) {
    placesFactory->SpawnProducePlace(producePlaceData, prefab, position, rotation);
  } else if (world.TemplateHasTag(prefab, PlacesFactory::kDepositTag)) {
    placesFactory->SpawnDepositPlace(prefab, position, rotation);
  } else if (world.TemplateHasTag(prefab, PlacesFactory::kAutomationTag)) {
    placesFactory->SpawnAutomatizationItem(producePlaceData, prefab, position, rotation);
  } else if (!prefab.empty()) {
    placesFactory->SpawnRocket(producePlaceData, *config, prefab, position, rotation);
    // CompletePurchase hides this lot's arrow before it calls Spawn, so the target set here is not
    // hidden again by that call.
    if (isBuy && engine().activeScene().name() == kFirstLabScene && character) {
      for (const engine::Ref<FoundationPlace>& lot : places) {
        if (lot && lot->id == kOilFactoryPlaceId) character->LookArrow(&lot->gameObject());
      }
    }
  }
}

}  // namespace game
