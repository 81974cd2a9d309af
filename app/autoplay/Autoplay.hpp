#pragma once
// --autoplay: a bot that plays the real game the way a player does, through the input layer only
// (the joystick, taps on the buttons it sees, drags of the planet). It looks at the scene to decide
// and never calls the game's operations or touches its records.
//
// The bot is an engine module at the input stage: each frame it looks at the scene as the last
// frame left it and injects its gestures, which take effect at the next frame's input stage — the
// same path as a finger on a window, so a recording of the bot's run replays like any other.
// Each scene is played by the first ScenePlayer whose maker answers for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay/Hands.hpp"
#include "app/autoplay/SceneView.hpp"
#include "engine/core/Engine.hpp"

namespace app::autoplay {

// What the bot saw happen, for the summary and the balance run.
struct AutoplayProgress {
  int strikes = 0;     // strikes seen on the map
  int tilesTaken = 0;  // tiles those strikes took, as the result panel said
  int lastStrikeTiles = -1;  // tiles the latest strike took (-1 before the first)
  bool inLab = false;  // the scene being played is a lab
  int launches = 0;    // rockets the bot saw fly (map visits)
  // Moments worth a line in a balance table: game time in seconds and what happened.
  std::vector<std::pair<double, std::string>> milestones;
  void Note(double gameTime, std::string what) { milestones.emplace_back(gameTime, std::move(what)); }
  // Notes only the first time, over every scene of the run.
  void NoteOnce(double gameTime, const std::string& what) {
    for (const auto& milestone : milestones) {
      if (milestone.second == what) return;
    }
    Note(gameTime, what);
  }
  // The saved money, every kMoneySampleSeconds of game time.
  std::vector<std::pair<double, int>> money;
};

// How the bot plays one kind of scene.
class ScenePlayer {
 public:
  virtual ~ScenePlayer() = default;
  // Once a frame: look, then act through the hands.
  virtual void Play(const SceneView& view, Hands& hands, AutoplayProgress& progress) = 0;
  // A lab scene: where a run may end.
  virtual bool IsLab() const { return false; }
};

// Makes the player for a scene, or null when it does not play that scene.
using ScenePlayerMaker = std::function<std::unique_ptr<ScenePlayer>(const SceneView& view)>;

// How human the bot is: it takes a moment to react to what it sees, and it walks no straight lines.
struct BotTraits {
  float reaction = 0.35f;   // seconds between seeing what to do next (or a button to tap) and doing it
  float routeError = 0.8f;  // metres by which a walk strays sideways from the straight line, at most
};

struct AutoplaySettings {
  int strikes = 0;  // above 0: finished once this many strikes were seen and the bot is back in a lab
  BotTraits traits;
  // The share of result panels at which the bot watches the advertisement for the doubled reward,
  // drawn from its own generator (seeded with seed); below 0: every other strike.
  float adWillingness = -1.0f;
  std::uint64_t seed = 1;
};

// What the saves say (read, never written): for the summary.
struct SavedProgress {
  int money = 0;
  int launches = 0;
  int lotsBought = 0;
};
SavedProgress ReadSavedProgress(const engine::Engine& engine);

class Autoplay : public engine::EngineModule {
 public:
  Autoplay(engine::Engine& engine, AutoplaySettings settings);
  ~Autoplay() override;

  // Later makers are asked first. Scenes nobody answers for are watched, not played.
  void AddPlayer(ScenePlayerMaker maker) { makers_.push_back(std::move(maker)); }

  bool finished() const;
  const AutoplaySettings& settings() const { return settings_; }
  const AutoplayProgress& progress() const { return progress_; }
  // "autoplay: game time 812.4 s, launches 3, money 1520, tiles taken 19, lots bought 4, strikes 3"
  std::string SummaryLine() const;
  // The milestones and the money over time as JSON Lines ({"at":s,"milestone":"..."} and
  // {"at":s,"money":n}), for the balance run; false when the file can't be written.
  bool WriteReport(const std::string& path) const;

  static constexpr double kMoneySampleSeconds = 10.0;

  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::Input; }
  void OnStage(engine::FrameStage stage, engine::Engine& engine) override;

 private:
  void ChoosePlayer();

  engine::Engine& engine_;
  AutoplaySettings settings_;
  SceneView view_;
  std::unique_ptr<Hands> hands_;
  std::vector<ScenePlayerMaker> makers_;
  std::unique_ptr<ScenePlayer> player_;
  AutoplayProgress progress_;
  engine::EventToken sceneToken_ = 0;
  bool sceneChanged_ = true;
  bool watchingAd_ = false;
  double nextMoneySample_ = 0.0;
  std::vector<std::string> labsSeen_;
};

}  // namespace app::autoplay
