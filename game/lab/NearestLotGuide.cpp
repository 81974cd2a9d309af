/*
 * Picks a lot for the worker's arrow from his position and money. Update asks Choose only while
 * the arrow object is inactive, so a target already shown is not swapped for a nearer one.
 */
#include "game/lab/NearestLotGuide.hpp"

#include "engine/core/GameObject.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FoundationPlace.hpp"

namespace game {

FoundationPlace* NearestLotGuide::Choose() const {
  const Character* worker = character.Get();
  if (!worker) return nullptr;
  const engine::Vector3 at = worker->transform().position();
  const int money = worker->SoftMoney();
  FoundationPlace* affordable = nullptr;
  FoundationPlace* any = nullptr;
  float affordableDistance = 0.0f, anyDistance = 0.0f;
  for (const auto& ref : places) {
    FoundationPlace* lot = ref.Get();
    if (!lot || !lot->gameObject().activeInHierarchy() || !lot->producePlaceData) continue;
    if (lot->producePlaceData->isBought) continue;
    const float distance = engine::math::Distance(at, lot->transform().position());
    if (distance < Character::kArrowHideDistance) return nullptr;  // he is at one already
    // Two candidates are kept side by side. With 50 money, a near lot with 80 left to pay loses to
    // a farther one with 40 left; with 30 money neither can be paid off and the near one is
    // returned. Equal distances keep the lot listed first.
    if (money >= lot->producePlaceData->remainPrice && (!affordable || distance < affordableDistance)) {
      affordable = lot;
      affordableDistance = distance;
    }
    if (!any || distance < anyDistance) {
      any = lot;
      anyDistance = distance;
    }
  }
  if (affordable) return affordable;
  return money > 0 ? any : nullptr;
}

void NearestLotGuide::Update(float) {
  Character* worker = character.Get();
  if (!worker) return;
  const engine::GameObject* arrow = worker->arrow.Get();
  if (!arrow || arrow->activeSelf()) return;  // something else is guided
  if (FoundationPlace* lot = Choose()) worker->LookArrow(&lot->gameObject());
}

}  // namespace game
