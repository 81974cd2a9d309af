/*
 * Holds the start-up scene until the outside services have been polled, then loads one lab scene.
 * The Loading routine does the polling and sets waitFrom_ once it stops. Progress and Status can
 * be called at any time: they test the services afresh on each call and use waitFrom_ to tell the
 * polling phase from the last wait.
 */
#include "game/core/Bootstrap.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/Max.hpp"

namespace game {

namespace {
constexpr float kStartDelaySeconds = 1.0f;
constexpr float kFirstAdsCooldownSeconds = 60.0f;
}  // namespace

void Bootstrap::Start() { StartRoutine(Loading()); }

engine::Routine Bootstrap::Loading() {
  while (true) {
    const auto* attribution = engine().Get<engine::services::Attribution>();
    if (!attribution || !attribution->IsInitialized()) co_await engine::NextFrame();

    const auto* social = engine().Get<engine::services::SocialNetwork>();
    if (!FacebookManager::IsInitialized || !social || !social->IsInitialized()) co_await engine::NextFrame();

    const Max* max = Max::Instance.Get();
    if (!max || !max->IsInitialized) co_await engine::NextFrame();

    if (!engine().Get<engine::services::Analytics>()) {
      co_await engine::NextFrame();
      continue;
    }

    // From here waitFrom_ is no longer negative, which switches Progress and Status to the last
    // phase, so it has to be set before the wait begins.
    waitFrom_ = engine().time().time;
    co_await engine::WaitSeconds(kStartDelaySeconds);
    // Looked up again because the pointer read before the wait may be stale a second later.
    if (Max* manager = Max::Instance.Get()) manager->adsCooldawn = kFirstAdsCooldownSeconds;
    Load();
    co_return;
  }
}

void Bootstrap::Readiness(bool ready[4]) const {
  const auto* attribution = engine().Get<engine::services::Attribution>();
  const auto* social = engine().Get<engine::services::SocialNetwork>();
  const Max* max = Max::Instance.Get();
  ready[0] = attribution && attribution->IsInitialized();
  ready[1] = FacebookManager::IsInitialized && social && social->IsInitialized();
  ready[2] = max && max->IsInitialized;
  ready[3] = engine().Get<engine::services::Analytics>() != nullptr;
}

float Bootstrap::Progress() const {
  constexpr float kServicesShare = 0.8f;
  bool ready[4];
  Readiness(ready);
  const int count = ready[0] + ready[1] + ready[2] + ready[3];
  // With two services ready this gives 0.8 * 2 / 4 = 0.4. Once the wait runs the count no longer
  // matters: after half a second the result is 0.8 + 0.2 * 0.5 = 0.9, and the clamp holds it at 1
  // if the scene opens late.
  float progress = kServicesShare * static_cast<float>(count) / 4.0f;
  if (waitFrom_ >= 0.0) {
    const double waited = (engine().time().time - waitFrom_) / kStartDelaySeconds;
    progress = kServicesShare + (1.0f - kServicesShare) * static_cast<float>(std::min(1.0, std::max(0.0, waited)));
  }
  return progress;
}

std::string Bootstrap::Status() const {
  static const char* const kWaitingFor[4] = {"Starting attribution...", "Connecting to friends...",
                                             "Loading advertisements...", "Starting analytics..."};
  bool ready[4];
  Readiness(ready);
  if (waitFrom_ < 0.0) {
    for (int i = 0; i < 4; ++i) {
      if (!ready[i]) return kWaitingFor[i];
    }
  }
  return "Opening the lab...";
}

void Bootstrap::Load() {
  const auto* store = engine().Get<engine::PreferenceStore>();
  std::string scene = firstDefaultScene;
  // Without a stored name the default opens and nothing is logged. A stored one must be both in
  // labScenes and known to the scene manager, so an empty labScenes refuses every name.
  if (store && store->HasKey(kIdleGameSceneKey)) {
    const std::string stored = store->GetString(kIdleGameSceneKey);
    const bool isLab = std::find(labScenes.begin(), labScenes.end(), stored) != labScenes.end();
    if (isLab && engine().scenes().Has(stored)) {
      scene = stored;
    } else {
      engine::Log::Warning("the stored scene '" + stored + "' is not a lab scene; opening '" + firstDefaultScene +
                           "' instead");
    }
  }
  engine().scenes().LoadScene(scene);
}

}  // namespace game
