/*
 * Runs the bot within the engine's input stage: it chooses a player for a newly loaded scene,
 * deals with an advertisement, samples the saved money, and lets the player act through the shared
 * hands. Players write what they see into one progress record, which decides when the run is
 * finished. The summary takes strikes and tiles from that record, but money, launches and lots
 * from the saves.
 */
#include "app/autoplay/Autoplay.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/input/Input.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace app::autoplay {

namespace {
// The player's progress record, as the lab stores it.
constexpr const char* kUserDataKey = "userData";
}  // namespace

SavedProgress ReadSavedProgress(const engine::Engine& engine) {
  SavedProgress saved;
  const auto* store = engine.Get<engine::PreferenceStore>();
  // A missing store, a missing key or a record that isn't a JSON object gives zeros rather than an
  // error.
  if (!store || !store->HasKey(kUserDataKey)) return saved;
  const auto record = engine::json::Parse(store->GetString(kUserDataKey));
  if (!record || !record->is_object()) return saved;
  engine::json::Read(*record, "softMoney", saved.money);
  engine::json::Read(*record, "rocketLaunchesAmount", saved.launches);
  const auto places = record->find("producePlacesData");
  if (places != record->end() && places->is_array()) {
    for (const auto& place : *places) {
      // Declared anew for each place, so one without the field can't inherit the previous place's
      // value: true, false, absent counts as 1.
      bool bought = false;
      if (engine::json::Read(place, "isBought", bought) && bought) ++saved.lotsBought;
    }
  }
  return saved;
}

Autoplay::Autoplay(engine::Engine& engine, AutoplaySettings settings)
    : engine_(engine), settings_(settings), view_(engine) {
  // Only sets a flag; the player is replaced at the next OnStage, not in the middle of a scene
  // load.
  sceneToken_ = engine.onSceneLoaded.Add([this](const std::string&) { sceneChanged_ = true; });
}

Autoplay::~Autoplay() { engine_.onSceneLoaded.Remove(sceneToken_); }

bool Autoplay::finished() const {
  // With 3 strikes asked for, the third one seen on the map doesn't end the run until a lab scene
  // is being played. With 0 the bot never finishes.
  return settings_.strikes > 0 && progress_.strikes >= settings_.strikes && progress_.inLab;
}

void Autoplay::ChoosePlayer() {
  player_.reset();
  // Runs backwards so that the maker added last is asked first, and stops at the first player
  // made. If none answers, player_ stays null and inLab becomes false.
  for (auto maker = makers_.rbegin(); maker != makers_.rend() && !player_; ++maker) player_ = (*maker)(view_);
  progress_.inLab = player_ && player_->IsLab();
  const std::string& scene = view_.sceneName();
  if (progress_.inLab && std::find(labsSeen_.begin(), labsSeen_.end(), scene) == labsSeen_.end()) {
    labsSeen_.push_back(scene);
    progress_.Note(engine_.time().time, "lab " + scene);
  }
}

void Autoplay::OnStage(engine::FrameStage, engine::Engine& engine) {
  auto* input = engine.Get<engine::Input>();
  if (!input) return;
  if (!hands_) hands_ = std::make_unique<Hands>(*input);
  if (sceneChanged_) {
    sceneChanged_ = false;
    hands_->LetGo();
    ChoosePlayer();
  }
  // An advertisement covers the game: the bot lets go of everything, waits for the close button
  // and taps it, as a player does.
  if (const auto* ad = engine.Get<engine::services::AdOverlay>(); ad && ad->showing()) {
    // Only in the advertisement's first frame; repeated in each one, it would also let go of the
    // tap on the close button.
    if (!watchingAd_) hands_->LetGo();
    watchingAd_ = true;
    if (ad->closeShown() && !hands_->busy()) {
      hands_->Tap(engine::services::AdOverlay::LayoutFor(engine.screen()).closeButton.Centre());
    }
    // The hands still have to step, or the tap would not proceed, but the early return holds back
    // play and money samples meanwhile.
    hands_->Step();
    return;
  }
  watchingAd_ = false;
  if (engine.time().time >= nextMoneySample_) {
    progress_.money.emplace_back(engine.time().time, ReadSavedProgress(engine).money);
    // Counted from the sample just taken, not from a fixed grid: one at 10.02 s puts the next at
    // 20.02 s or later.
    nextMoneySample_ = engine.time().time + kMoneySampleSeconds;
  }
  if (player_ && !finished()) player_->Play(view_, *hands_, progress_);
  // Asked again because Play may just have changed the progress.
  if (finished()) hands_->LetGo();
  hands_->Step();
}

std::string Autoplay::SummaryLine() const {
  const SavedProgress saved = ReadSavedProgress(engine_);
  char line[256];
  std::snprintf(line, sizeof line,
                "autoplay: game time %.1f s, launches %d, money %d, tiles taken %d, lots bought %d, strikes %d",
                engine_.time().time, saved.launches, saved.money, progress_.tilesTaken, saved.lotsBought,
                progress_.strikes);
  return line;
}

bool Autoplay::WriteReport(const std::string& path) const {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  for (const auto& [at, what] : progress_.milestones) {
    engine::json::Json line = engine::json::Json::object();
    line["at"] = at;
    line["milestone"] = what;
    file << engine::json::ToText(line) << '\n';
  }
  for (const auto& [at, money] : progress_.money) {
    engine::json::Json line = engine::json::Json::object();
    line["at"] = at;
    line["money"] = money;
    file << engine::json::ToText(line) << '\n';
  }
  // Buffered lines can still fail to reach the disk, so the flush comes before the state is
  // tested. A file that never opened gives false as well.
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace app::autoplay
