#pragma once
// The start-up scene's only job: wait until the outside services are ready, then open the lab the
// player was last in. Readiness is checked in passes, one service after another; a service that is
// not ready costs one frame and the pass goes on to the next service, except for analytics, which
// is waited for without limit. Then, one second later, interstitials are held back for the first
// minute of play and the scene opens.
//
// Only a lab scene is taken from the store: any other stored name (the start-up scene itself, the
// map, a lab of an older release, a damaged text) opens firstDefaultScene with a log line, so the
// player can never be trapped in the start-up scene.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// The preference key of the lab scene to reopen (plain text).
inline const char* const kIdleGameSceneKey = "IdleGameScene";

class Bootstrap : public engine::Component {
 public:
  std::string firstDefaultScene = "Laboratory 1";
  // The lab scenes a stored name may open; set by the scene that holds the bootstrap.
  std::vector<std::string> labScenes;

  // How far the start-up has come, 0 to 1: a share for each outside service that is ready, the
  // rest for the last second's wait. The splash shows it.
  float Progress() const;
  // What the start-up waits for now, in a few words.
  std::string Status() const;

 protected:
  void Start() override;

 private:
  engine::Routine Loading();
  void Load();
  // Which of the four outside services answer as ready, in the order they are checked.
  void Readiness(bool ready[4]) const;

  double waitFrom_ = -1.0;  // game time the last second's wait began
};

}  // namespace game
