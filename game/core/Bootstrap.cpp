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

    co_await engine::WaitSeconds(kStartDelaySeconds);
    if (Max* manager = Max::Instance.Get()) manager->adsCooldawn = kFirstAdsCooldownSeconds;
    Load();
    co_return;
  }
}

void Bootstrap::Load() {
  const auto* store = engine().Get<engine::PreferenceStore>();
  std::string scene = firstDefaultScene;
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
