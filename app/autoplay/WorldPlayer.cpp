#include "app/autoplay/WorldPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/hexgrid/HexGrid.hpp"
#include "game/map/GlobalMapGame.hpp"

namespace app::autoplay {

namespace {

using engine::Vector2;
using engine::Vector3;
using game::GlobalMapGame;

// The aim counts as on the target within this many pixels.
constexpr float kOnTargetPixels = 12.0f;
// One drag moves the planet at most this far; then the bot looks again.
constexpr float kLongestDragPixels = 260.0f;
constexpr int kDragFrames = 8;
// Frames to let the planet settle after a drag before looking again.
constexpr int kSettleFrames = 4;
// A target counts as in reach a little short of the range, so the aim never sits on the edge.
constexpr float kReachMargin = 0.92f;
// Drags without getting closer before the bot attacks where it aims.
constexpr int kMostFruitlessDrags = 12;
// The first drag, which shows how the planet answers.
constexpr float kProbePixels = 40.0f;

// A city or laboratory that needs more rockets than this to fall is left for later; every so many
// strikes the bot will spend one rocket more on one.
constexpr float kMostStrikesForATarget = 4.0f;
constexpr float kStrikesPerMoreRocket = 4.0f;

struct Target {
  int tile = -1;
  float score = 0.0f;
  float strikes = 1.0f;  // rockets it takes to win it
};

class WorldPlayer : public ScenePlayer {
 public:
  explicit WorldPlayer(std::shared_ptr<AdChoice> ads) : ads_(std::move(ads)) {}

  void Play(const SceneView& view, Hands& hands, AutoplayProgress& progress) override {
    if (!counted_) {
      counted_ = true;
      ++progress.launches;
      progress.Note(view.engine().time().time, "launch " + std::to_string(progress.launches));
    }
    GlobalMapGame* game = view.First<GlobalMapGame>();
    if (!game || !game->gameStateMachine || !game->gameStateMachine->activeState()) return;
    const std::string& state = game->gameStateMachine->activeState()->name;
    if (state != GlobalMapGame::AimingState && state != GlobalMapGame::AimOutOfRangeState) target_.reset();
    if (state == GlobalMapGame::TargetReachedState || state == GlobalMapGame::ShowResultState)
      NoteStrike(*game, progress);
    if (hands.busy()) return;
    if (settle_ > 0) {
      --settle_;
      return;
    }
    if (SelectTakenLaboratory(view, hands, progress)) return;
    if (state == GlobalMapGame::AimingState || state == GlobalMapGame::AimOutOfRangeState) {
      Aim(view, hands, *game, state == GlobalMapGame::AimingState, progress);
    } else if (state == GlobalMapGame::ShowResultState) {
      TakeResult(view, hands, progress);
    }
  }

 private:
  void NoteStrike(const GlobalMapGame& game, AutoplayProgress& progress) {
    if (struck_) return;
    struck_ = true;
    ++progress.strikes;
    progress.tilesTaken += game.globalMapGameData.targetHexAmount;
    progress.lastStrikeTiles = game.globalMapGameData.targetHexAmount;
    progress.Note(game.engine().time().time, "strike " + std::to_string(progress.strikes));
  }

  // Whether the city or laboratory on the tile stands on the planet's side that faces the camera.
  static bool FacesCamera(const GlobalMapGame& game, int tile) {
    if (auto city = game.cities.find(tile); city != game.cities.end() && city->second) {
      return city->second->FacesCamera();
    }
    if (auto lab = game.laboratories.find(tile); lab != game.laboratories.end() && lab->second) {
      return lab->second->FacesCamera();
    }
    return true;
  }

  // The most rewarding live city or laboratory within reach of the base; none when nothing is.
  static std::optional<Target> BestTarget(const GlobalMapGame& game, const AutoplayProgress& progress) {
    const engine::HexGrid* grid = game.planet ? game.planet->hexa.Get() : nullptr;
    if (!grid || !game.gameStorage) return std::nullopt;
    const Vector3 base = grid->ExtrudedPosition(game.BaseTile());
    std::optional<Target> best;
    // The reward per strike it takes to win it: a city that falls now beats a richer one that
    // takes ten more rockets.
    const float damage = std::max(1.0f, std::floor(game.calculatedDamage));
    auto consider = [&](int tile, int reward, int hp) {
      if (glm::distance(grid->ExtrudedPosition(tile), base) >= game.calculatedDistance * kReachMargin) return;
      const float strikes = std::max(1.0f, std::ceil(static_cast<float>(hp) / damage));
      // Squared: money soon pays for the lots that make the rocket stronger, money late does not.
      const float score = static_cast<float>(reward) / (strikes * strikes);
      if (!best || score > best->score) best = Target{tile, score, strikes};
    };
    for (const auto& city : game.globalGameConfig.cities) {
      const game::CityData* data = game.gameStorage->CityDataForId(city.id);
      if (data && !data->isOccupated && game.cities.count(city.id)) consider(city.id, city.reward, data->hp);
    }
    for (const auto& lab : game.globalGameConfig.laboratories) {
      const game::LaboratoryData* data = game.gameStorage->LaboratoryDataForId(lab.id);
      if (data && !data->isOccupated && game.laboratories.count(lab.id)) consider(lab.id, lab.reward, data->hp);
    }
    // A target that takes many more rockets waits, less long the longer the player has played:
    // fresh ground pays for its tiles meanwhile.
    // After a rocket that earned no land, one that does, unless this one wins the target.
    const float patience = kMostStrikesForATarget + static_cast<float>(progress.strikes) / kStrikesPerMoreRocket;
    const bool wantsLand = progress.lastStrikeTiles == 0 && best && best->strikes > 1.0f;
    if ((best && best->strikes <= patience && !wantsLand) || !game.rocketData) return best;
    // Nothing to win soon in reach: the fresh land nearest the base (water takes nothing) pays for
    // its tiles and is quick to aim at.
    const std::vector<int>& held = game.rocketData->playerTiles;
    float nearest = game.calculatedDistance * kReachMargin;
    for (int tile = 0; tile < grid->TileCount(); ++tile) {
      const float away = glm::distance(grid->ExtrudedPosition(tile), base);
      if (away >= nearest || grid->IsWater(tile)) continue;
      if (std::find(held.begin(), held.end(), tile) != held.end()) continue;
      nearest = away;
      best = Target{tile, 0.0f, 1.0f};
    }
    return best;
  }

  void Aim(const SceneView& view, Hands& hands, GlobalMapGame& game, bool inRange, const AutoplayProgress& progress) {
    if (!target_) {
      target_ = BestTarget(game, progress).value_or(Target{});
      fruitlessDrags_ = 0;
      lastDrag_.reset();
      lastError_ = 1e9f;
    }
    const engine::HexGrid* grid = game.planet ? game.planet->hexa.Get() : nullptr;
    std::optional<Vector2> aimAt;
    if (game.aim) aimAt = view.ScreenPoint(game.aim->transform().position());
    std::optional<Vector2> targetAt;
    std::optional<Vector2> farSideAt;  // where a target behind the planet shows through it
    if (grid && target_->tile >= 0) {
      const auto point = view.ScreenPoint(grid->ExtrudedPosition(target_->tile));
      (FacesCamera(game, target_->tile) ? targetAt : farSideAt) = point;
    }
    const bool onTarget = targetAt && aimAt && glm::length(*targetAt - *aimAt) <= kOnTargetPixels;
    if (inRange && (target_->tile < 0 || onTarget || fruitlessDrags_ >= kMostFruitlessDrags)) {
      if (auto attack = view.ButtonNamed("Attack")) hands.Tap(attack->centre());
      return;
    }
    if (!aimAt) return;
    if (!targetAt) {
      // The target is on the far side: drag the near surface away from where it shows through,
      // which turns it over the rim towards the front, and look again.
      lastDrag_.reset();
      Vector2 away(0.0f, kLongestDragPixels);
      if (farSideAt && glm::length(*farSideAt - *aimAt) > 1.0f) {
        away = (*aimAt - *farSideAt) * (kLongestDragPixels / glm::length(*aimAt - *farSideAt));
      }
      Drag(view, hands, *aimAt - away * 0.5f, *aimAt + away * 0.5f);
      ++fruitlessDrags_;
      return;
    }
    // How far the target moves on the screen per pixel of drag, as the last drag showed (the
    // planet's size on the screen and its turning speed are the game's; the bot learns them).
    if (lastDrag_ && lastTargetAt_) {
      const Vector2 moved = *targetAt - *lastTargetAt_;
      const float dragLength2 = glm::dot(*lastDrag_, *lastDrag_);
      const float gain = dragLength2 > 1.0f ? glm::dot(moved, *lastDrag_) / dragLength2 : 0.0f;
      if (std::abs(gain) > 0.05f) gain_ = gain;
    }
    const Vector2 error = *aimAt - *targetAt;
    if (glm::length(error) >= lastError_ - 1.0f) ++fruitlessDrags_;
    lastError_ = glm::length(error);
    Vector2 move = gain_ ? error / *gain_ : error * (kProbePixels / std::max(1.0f, glm::length(error)));
    if (glm::length(move) > kLongestDragPixels) move *= kLongestDragPixels / glm::length(move);
    lastDrag_ = move;
    lastTargetAt_ = targetAt;
    // Start where the target shows, so that the surface under the finger follows it.
    Drag(view, hands, *targetAt, *targetAt + move);
  }

  void Drag(const SceneView& view, Hands& hands, Vector2 from, Vector2 to) {
    // A drag that starts on a button would press it; start beside it instead.
    if (!view.IsFree(from)) {
      const Vector2 shift = to - from;
      from = view.screenSize() * 0.5f - shift * 0.5f;
      to = from + shift;
    }
    hands.Drag(from, to, kDragFrames);
    settle_ = kSettleFrames;
  }

  void TakeResult(const SceneView& view, Hands& hands, AutoplayProgress& progress) {
    // The advertisement for the doubled reward, when this player watches one now (asked once a panel).
    if (!rewardAsked_ && view.ButtonNamed("Reward")) {
      rewardAsked_ = true;
      watchesAd_ = ads_ && ads_->Watches(progress.strikes);
    }
    if (!rewardTried_ && watchesAd_) {
      if (auto reward = view.ButtonNamed("Reward")) {
        rewardTried_ = true;
        hands.Tap(reward->centre());
        settle_ = 30;
        return;
      }
    }
    for (const char* name : {"ContinueFirst", "Continue"}) {
      if (auto next = view.ButtonNamed(name)) {
        hands.Tap(next->centre());
        settle_ = 30;
        return;
      }
    }
  }

  // A laboratory taken by this strike offers its select button: the bot moves there.
  bool SelectTakenLaboratory(const SceneView& view, Hands& hands, AutoplayProgress& progress) {
    if (auto select = view.ButtonNamed("Select")) {
      if (!labTakenNoted_) {
        labTakenNoted_ = true;
        progress.Note(view.engine().time().time, "laboratory taken");
      }
      hands.Tap(select->centre());
      settle_ = 30;
      return true;
    }
    return false;
  }

  std::optional<Target> target_;
  float lastError_ = 1e9f;
  std::optional<float> gain_;
  std::optional<Vector2> lastDrag_;
  std::optional<Vector2> lastTargetAt_;
  int fruitlessDrags_ = 0;
  int settle_ = 0;
  bool struck_ = false;
  bool counted_ = false;
  bool rewardTried_ = false;
  bool rewardAsked_ = false;
  bool watchesAd_ = false;
  bool labTakenNoted_ = false;
  std::shared_ptr<AdChoice> ads_;
};

}  // namespace

std::unique_ptr<ScenePlayer> MakeWorldPlayer(const SceneView& view, std::shared_ptr<AdChoice> ads) {
  if (view.sceneName() != "World") return nullptr;
  return std::make_unique<WorldPlayer>(std::move(ads));
}

}  // namespace app::autoplay
