#pragma once
// The key moments of the game's screens, each reached in a fresh game world at a chosen screen size
// the way a player gets there: saves that say what is built, then fingers injected into Input
// (the upgrade button and the tabs tapped, the planet dragged onto a city, ATTACK tapped), the
// engine stepped at a fixed frame time. The layout tests check each moment through the UI report;
// the picture tool draws them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/SpriteMetrics.hpp"

namespace game {
class TriggerEventsProvider;
}

namespace game::content {

enum class ScreenMoment {
  FirstStart,        // the first lab on an empty profile, the wipe over
  Steering,          // ... a thumb held down and pushed up: the joystick shows
  UpgradeLab,        // the first lab with every lot bought, the upgrade window on its first tab
  UpgradeRocket,     // ... on its second (rocket) tab
  UpgradeWorker,     // ... on its third (worker) tab
  RocketStats,       // the first lab built, the worker beside the silo: the rocket's stats panel open
  Countdown,         // the first lab built, a loaded rocket, the worker on the launch pad: the countdown
  MapOpened,         // the map as it opens on a first visit, before a swipe: the swipe hint shows
  MapAiming,         // the map, the aim on a city the rocket reaches
  ResultFirstTime,   // the result panel of an early strike: a prominent continue, no reward offer
  Result,            // the result panel of a later strike: the doubled-reward offer
};

struct ScreenMomentInfo {
  ScreenMoment moment;
  const char* name;  // file-name friendly: "upgrade-lab"
};
const std::vector<ScreenMomentInfo>& ScreenMoments();

// The first component of this kind on an active object of the open scene, or null.
template <class T>
T* FindActive(engine::Engine& engine) {
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

// A game world standing at one moment. Sets up its own in-memory saves, designer data and input;
// spriteShapes gives the icon sheet's measured pictures (the renderer's IconSheet::MeasureShapes).
class ScreenMomentWorld {
 public:
  using SpriteShapes = std::function<std::unique_ptr<engine::ui::SpriteMetrics>()>;
  ScreenMomentWorld(std::string assetsDirectory, int width, int height, SpriteShapes spriteShapes);
  ~ScreenMomentWorld();

  // Plays to the moment; false with a reason when it could not be reached.
  bool Reach(ScreenMoment moment, std::string& error);
  engine::Engine& engine() { return *engine_; }
  void Step(int frames);

 private:
  bool Prepare(std::string& error);
  bool OpenBuiltLab(std::string& error);
  bool OpenMap(int launches, std::string& error);
  bool OpenMapAiming(int launches, std::string& error);
  bool TapNamed(const std::string& name, std::string& error);
  // Puts the worker in the middle of a trigger volume (what = the volume's name in the error).
  bool WorkerInto(const TriggerEventsProvider* volume, const char* what, std::string& error);

  std::string assets_;
  int width_, height_;
  SpriteShapes spriteShapes_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::content
