#include "app/autoplay/Autoplay.hpp"

#include <cstdio>

#include "engine/input/Input.hpp"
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
  if (!store || !store->HasKey(kUserDataKey)) return saved;
  const auto record = engine::json::Parse(store->GetString(kUserDataKey));
  if (!record || !record->is_object()) return saved;
  engine::json::Read(*record, "softMoney", saved.money);
  engine::json::Read(*record, "rocketLaunchesAmount", saved.launches);
  const auto places = record->find("producePlacesData");
  if (places != record->end() && places->is_array()) {
    for (const auto& place : *places) {
      bool bought = false;
      if (engine::json::Read(place, "isBought", bought) && bought) ++saved.lotsBought;
    }
  }
  return saved;
}

Autoplay::Autoplay(engine::Engine& engine, AutoplaySettings settings)
    : engine_(engine), settings_(settings), view_(engine) {
  sceneToken_ = engine.onSceneLoaded.Add([this](const std::string&) { sceneChanged_ = true; });
}

Autoplay::~Autoplay() { engine_.onSceneLoaded.Remove(sceneToken_); }

bool Autoplay::finished() const {
  return settings_.strikes > 0 && progress_.strikes >= settings_.strikes && progress_.inLab;
}

void Autoplay::ChoosePlayer() {
  player_.reset();
  for (auto maker = makers_.rbegin(); maker != makers_.rend() && !player_; ++maker) player_ = (*maker)(view_);
  progress_.inLab = player_ && player_->IsLab();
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
  if (player_ && !finished()) player_->Play(view_, *hands_, progress_);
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

}  // namespace app::autoplay
