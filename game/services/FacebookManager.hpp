#pragma once
// The game's wrapper of the social-network service, in the start-up scene; it survives every scene
// load. It brings the service up, pauses the game while the game is hidden, and offers two app
// events.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class FacebookManager : public engine::Component {
 public:
  static engine::Ref<FacebookManager> Instance;  // the most recently created manager
  static bool IsInitialized;                     // the service reported a successful initialisation

  void InitCallback();
  // The visibility handler: a hidden game runs at time scale 0.
  void OnHideUnity(bool isGameShown);
  // "fb_mobile_level_achieved" with "fb_level" = "World_<w> : Level_<l>" and "fb_success" = "1".
  void CompleteGameLevel(int worldNumber, int levelNumber);
  // "fb_mobile_achievement_unlocked" with "fb_description" = "First start game".
  void FirstStartGame();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
