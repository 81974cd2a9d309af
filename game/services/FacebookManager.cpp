/*
 * Connects the game to the engine's social-network service and sends it app events. Awake
 * publishes the component as Instance and either activates an already initialised service or
 * starts its initialisation, whose answer arrives in InitCallback. The service is looked up afresh
 * on each use, so without one the event calls do nothing.
 */
#include "game/services/FacebookManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/SocialNetwork.hpp"

namespace game {

engine::Ref<FacebookManager> FacebookManager::Instance;
bool FacebookManager::IsInitialized = false;

namespace {
engine::services::SocialNetwork* Service(const engine::Component& owner) {
  return owner.engine().Get<engine::services::SocialNetwork>();
}
}  // namespace

void FacebookManager::Awake() {
  Instance = this;
  if (auto* social = Service(*this)) {
    if (social->IsInitialized()) {
      social->ActivateApp();
    } else {
      // The handlers capture a Ref and test it before calling, so an answer that arrives after
      // this component is gone is dropped.
      const engine::Ref<FacebookManager> self(this);
      social->Init([self] { if (self) self->InitCallback(); },
                   [self](bool isGameShown) { if (self) self->OnHideUnity(isGameShown); });
    }
  } else {
    engine::Log::Warning("no social-network service");
  }
  engine().KeepAcrossScenes(&gameObject());
}

void FacebookManager::OnDestroy() {
  // An older manager destroyed after a newer one took over Instance must leave the shared state
  // alone.
  if (Instance.Get() != this) return;
  Instance.Reset();
  IsInitialized = false;
}

void FacebookManager::InitCallback() {
  auto* social = Service(*this);
  if (social && social->IsInitialized()) {
    social->ActivateApp();
    IsInitialized = true;
  } else {
    engine::Log::Error("Failed to Initialize the Facebook SDK");
  }
}

void FacebookManager::OnHideUnity(bool isGameShown) { engine().time().timeScale = isGameShown ? 1.0f : 0.0f; }

void FacebookManager::CompleteGameLevel(int worldNumber, int levelNumber) {
  if (auto* social = Service(*this)) {
    social->LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                        {{"fb_level", "World_" + std::to_string(worldNumber) + " : Level_" + std::to_string(levelNumber)},
                         {"fb_success", "1"}});
  }
}

void FacebookManager::FirstStartGame() {
  if (auto* social = Service(*this)) {
    social->LogAppEvent("fb_mobile_achievement_unlocked", std::nullopt, {{"fb_description", "First start game"}});
  }
}

}  // namespace game
