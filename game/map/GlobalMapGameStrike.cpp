// The strike: the tiles round the impact are taken, cities and laboratories lose health and fall,
// projectiles fly to the taken tiles, which bounce into the player's colour; then the pay-out and
// the result panel.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/data/ConfigRanges.hpp"
#include "game/map/FlightPath.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {

using engine::Vector3;
namespace m = engine::math;

// Where the projectiles arc: up from the impact and down onto the tile.
constexpr float kProjectileRise = 30.0f;
constexpr float kProjectileFall = 70.0f;
constexpr float kProjectileMinSeconds = 0.5f;
constexpr float kProjectileMaxSeconds = 1.5f;
// The slowest projectile needs 1.5 seconds, which leaves 2.5 for its tile's bounce before the
// results.
constexpr float kResultsAfterTakingSeconds = 4.0f;
constexpr float kResultsAfterNothingSeconds = 1.0f;

// The bounce of a taken tile: it sinks and rises three times, faster each time, and takes the
// player's colour at the bottom of the third dip.
constexpr float kBottom = 0.1f;
constexpr float kRates[3] = {7.0f, 9.0f, 10.0f};

// Needs a positive maxHp, which Hit has checked before it calls this. A record without a placed
// site is simply not shown.
void ShowBubbleHealth(PlanetSite* site, int hp, int maxHp) {
  if (!site || !site->statsViewData) return;
  site->statsViewData->healthValue.Value(HealthValue{hp, maxHp});
  site->statsViewData->healthProgressValue.Value(static_cast<float>(hp) / static_cast<float>(maxHp));
}

template <class Sites>
auto* SiteOn(const Sites& sites, int index) {
  const auto found = sites.find(index);
  return found != sites.end() ? found->second.Get() : nullptr;
}

}  // namespace

// Settles the strike at once and lets the picture follow: records, tile ownership and money are
// changed and saved here, while projectiles, bounces and the result panel run later. The struck
// tile must have been chosen with SelectTarget before, because CalculateTargets starts from it.
void GlobalMapGame::Strike() {
  engine::HexGrid* grid = Grid();
  if (!grid || !planet) return;
  planet->CalculateTargets(calculatedRadius + globalGameConfig.additionalRadius, strikePosition);
  const Vector3 up = UpAt(strikePosition);
  globalMapGameData.targetHexAmount = 0;
  if (rocketTransform) rocketTransform->gameObject().SetActive(false);
  if (auto* sound = engine().Get<SoundService>()) sound->Stop(flightVoice_);
  PlaySound(engine(), SoundCue::Impact);
  float delay = kResultsAfterNothingSeconds;

  engine::TweenManager& tweens = engine::TweenManager::Of(engine());
  // A reference to the stored list, so every tile added below is part of what rocketData saves.
  std::vector<int>& playerTiles = rocketData->playerTiles;
  engine::Ref<GlobalMapGame> self(this);
  for (const int tile : planet->targets) {
    // Water can't be taken, and the player's own tiles must not be paid for twice.
    if (grid->IsWater(tile) || std::find(playerTiles.begin(), playerTiles.end(), tile) != playerTiles.end()) continue;
    // CheckAttackCity adds a fallen site's reward to the income, so the difference afterwards is
    // this tile's reward. With 10 per tile and a reward of 200, the tile's coins show 210; without
    // a site they show 10.
    const int rewardsBefore = globalMapGameData.income;
    CheckAttackCity(tile, calculatedDamage);
    if (CheckHasNotOccupatedCity(tile)) continue;  // a city or laboratory survived on it
    coinValues_[tile] = globalGameConfig.moneyPerHex + globalMapGameData.income - rewardsBefore;
    ++globalMapGameData.targetHexAmount;
    // The tile belongs to the player from here on, although its colour changes only in Occupy.
    playerTiles.push_back(tile);

    const Vector3 top = grid->ExtrudedPosition(tile);
    engine::GameObject* projectile =
        engine().Instantiate(projectilePrefab, strikePosition, m::LookRotation(top - strikePosition, up));
    if (projectile) {
      // The middle of the arc between a point 30 above the impact and one 70 above the tile, both
      // along the impact's up direction.
      const Vector3 arc = SlerpAroundOrigin(strikePosition + up * kProjectileRise, top + up * kProjectileFall, 0.5f);
      // Random flight times make the projectiles land one after another, not all at once.
      const float seconds = engine().random().Range(kProjectileMinSeconds, kProjectileMaxSeconds);
      engine::Ref<engine::GameObject> flying(projectile);
      tweens.PathTo(projectile->transform(), {arc, top}, seconds)
          .SetEase(engine::Ease::InQuart)
          .OnComplete([self, flying, tile] {
            // The bounce starts on landing, and the projectile is only switched off, not
            // destroyed.
            if (self) self->StartRoutine(self->Occupy(tile));
            if (flying) flying->SetActive(false);
          });
    } else {
      StartRoutine(Occupy(tile));  // no projectile to wait for
    }
    delay = kResultsAfterTakingSeconds;
  }

  if (fx) {
    fx->transform().SetPosition(strikePosition);
    fx->transform().SetRotation(m::FromToRotation(fx->transform().up(), up) * fx->transform().rotation());
    fx->Play();
  }
  // Rewards are already in the income, so only the tiles' money is added: a reward of 200 and 6
  // tiles at 10 make 260. The product is formed in 64 bits so that it can't overflow before
  // AddMoney gets it.
  globalMapGameData.income = AddMoney(
      globalMapGameData.income, static_cast<long long>(globalMapGameData.targetHexAmount) * globalGameConfig.moneyPerHex);
  // The player's money grows only here, by the whole income at once; PayOut does not touch it.
  userData->softMoney = AddMoney(userData->softMoney, globalMapGameData.income);
  userData->Save();
  rocketData->Save();
  StartRoutine(ChangeState(delay, ShowResultState));
}

// Damages the city on the tile or, if there is none, the laboratory. Sites already taken are left
// alone. The record loses health even if no object stands for it on the map.
void GlobalMapGame::CheckAttackCity(int index, float damage) {
  // Clamped before the cast, so negative damage counts as 0; fractions are dropped, so 12.9 hits
  // for 12.
  const int hit = static_cast<int>(std::trunc(std::clamp(damage, 0.0f, kMostStrikeDamage)));
  if (CityData* city = gameStorage->CityDataForId(index)) {
    if (city->isOccupated) return;
    const CityConfig* config = globalGameConfig.CityConfigFor(index);
    City* site = SiteOn(cities, index);
    if (!Hit(*city, config, site, hit)) return;
    if (site && site->statsViewData) site->statsViewData->showReward.Value(false);
    if (site) site->ShowMoneyEffect();
    // Hit returns true only with a configuration entry, so config can't be null here.
    PayOut(config->reward);
    return;
  }
  LaboratoryData* lab = gameStorage->LaboratoryDataForId(index);
  if (!lab || lab->isOccupated) return;
  if (lab->id == BaseTile()) return;  // the player's own base is never damaged
  const LaboratoryConfig* config = globalGameConfig.LaboratoryConfigFor(index);
  Laboratory* site = SiteOn(laboratories, index);
  if (!Hit(*lab, config, site, hit)) return;  // its reward stays shown until the map opens again
  // ShowResults reads this and keeps the result panel off, since the select button is now on
  // offer.
  labOccupated = true;
  if (site) site->ShowSelectButton(*config, *lab, gameStorage);
  PayOut(config->reward);
}

// Returns true only if this hit brings the site down. With 50 health a hit of 40 leaves 10, which
// is saved here; with 30 it gives -10, stored as 0, and the site is taken. In that case the
// caller's PayOut does the saving.
template <class Record, class ConfigEntry>
bool GlobalMapGame::Hit(Record& record, const ConfigEntry* config, PlanetSite* site, int hit) {
  if (!config || config->hp <= 0) return false;  // never placed on the map (logged then)
  const long long hp = static_cast<long long>(record.hp) - hit;
  record.hp = static_cast<int>(std::max<long long>(0, hp));
  if (hp > 0) {
    ShowBubbleHealth(site, record.hp, config->hp);
    gameStorage->Save();
    return false;
  }
  record.isOccupated = true;
  if (site && site->statsViewData) site->statsViewData->showHealth.Value(false);
  ShowBubbleHealth(site, 0, config->hp);
  return true;
}

void GlobalMapGame::PayOut(int reward) {
  globalMapGameData.income = AddMoney(globalMapGameData.income, reward);
  uiService->globalMapGameScreenViewData->softCoins.Value(userData->softMoney);
  gameStorage->Save();
}

// Runs over many frames as a coroutine. The grid may go away between two frames, so it is held by
// a checked reference and tested before each use.
engine::Routine GlobalMapGame::Occupy(int index) {
  engine::HexGrid* grid = Grid();
  if (!grid) co_return;
  PlaySound(engine(), SoundCue::TileTaken);
  const float start = grid->Extrusion(index);
  float x = start;
  engine::Ref<engine::HexGrid> tiles(grid);
  for (int dip = 0; dip < 3; ++dip) {
    const float rate = kRates[dip];
    while (x > kBottom && tiles) {
      x -= engine().time().deltaTime * rate;
      tiles->SetExtrusion(index, x);
      co_await engine::NextFrame();
    }
    // The third dip has the index 2; the colour changes while the tile is at its lowest.
    if (dip == 2 && tiles) {
      tiles->SetTileColor(index, globalGameConfig.playerColor);
      // The tile's money flies up to the counter.
      const auto value = coinValues_.find(index);
      if (coinFlight && value != coinValues_.end()) coinFlight->Fly(tiles->ExtrudedPosition(index), value->second);
    }
    while (x < start && tiles) {
      x += engine().time().deltaTime * rate;
      tiles->SetExtrusion(index, x);
      co_await engine::NextFrame();
    }
  }
}

void GlobalMapGame::ShowResults() {
  GlobalMapGameScreenViewData& view = *uiService->globalMapGameScreenViewData;
  AttackResultViewData& result = *view.attackResultViewData;
  view.softCoins.Value(userData->softMoney);
  result.territoryAmount.Value(globalMapGameData.targetHexAmount);
  result.earnedCoins.Value(globalMapGameData.income);
  // The amount offered for doubling: an income of 260 shows 520.
  result.rewardValue.Value(2 * globalMapGameData.income);
  result.isActive.Value(!labOccupated);
  result.showFirstContinue.Value(userData->rocketLaunchesAmount < 2);
  result.rewardAction.Value([this] { DoubleReward(); });
  if (coinFlight) coinFlight->ShowMoney(userData->softMoney);
  // The count-up belongs to the panel, so it plays only when the panel is shown.
  if (earningsCountUp && !labOccupated)
    earningsCountUp->Play(globalMapGameData.income, globalMapGameData.targetHexAmount);
}

}  // namespace game
