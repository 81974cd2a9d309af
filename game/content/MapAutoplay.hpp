#pragma once
// Plays the map scene the way a player does: fingers injected into the engine's Input drag the
// planet and tap the screen's buttons, and the engine is stepped frame by frame at a fixed frame
// time. Used by tests, benchmarks and the picture tool.
#include <functional>

#include "engine/core/Engine.hpp"

namespace engine::ui {
class Button;
}

namespace game {
class GlobalMapGame;
}

namespace game::content {

class MapAutoplay {
 public:
  static constexpr int kFinger = 11;

  // The engine needs an Input module.
  MapAutoplay(engine::Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

  // The open map's composition root, or null.
  GlobalMapGame* Game() const;
  // The tile under the aim, or -1.
  int AimedTile() const;

  // Drags the planet until the aim is on the tile (a few strokes, each aimed anew); false when it
  // is not there after maxStrokes.
  bool DragAimOnto(int tile, int maxStrokes = 8);
  // One stroke of a finger from one screen point to another (pixels, origin bottom left).
  void Drag(const engine::Vector2& from, const engine::Vector2& to, int moves = 12);
  // A finger down and up again at the centre of the button.
  void Tap(const engine::ui::Button& button);

  void Step(int frames);
  bool StepUntil(const std::function<bool()>& predicate, int maxFrames);

 private:
  engine::Engine& engine_;
  float frameTime_;
};

}  // namespace game::content
