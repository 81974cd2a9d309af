#pragma once
// What --replay, --record and --autoplay add to a run of the game, in the order main() needs it:
// Open before the engine exists (a replay's seed comes from its recording), PrepareSaves once the
// profile's store is open, Begin once the scenes are registered, then Replay or the runners with
// KeepPlaying, and End.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.hpp"
#include "app/PlayRecording.hpp"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine

namespace app {

namespace autoplay {
class Autoplay;
}

class PlaySession {
 public:
  explicit PlaySession(const Options& options) : options_(options) {}

  // Reads the recording to replay, if there is one; false (logged) when it can't be played.
  bool Open();
  std::uint64_t seed() const { return recording_ ? recording_->header.seed : options_.seed; }
  // The scene the run opens.
  std::string Scene(const std::string& startupScene) const;
  // A replay starts from the saves its recording began from; false (logged) when the store holds others.
  bool PrepareSaves(engine::PreferenceStore& store);
  // Adds the bot and starts recording a run that opens the scene; false (logged) when the
  // recording can't be written.
  bool Begin(engine::Engine& engine, const std::string& scene);

  bool replaying() const { return recording_.has_value(); }
  std::int64_t Replay(engine::Engine& engine) { return app::Replay(engine, *recording_); }
  // False once the bot reached its goal: the runner stops.
  bool KeepPlaying() const;
  // Closes the recording and prints the bot's summary.
  void End();

 private:
  const Options& options_;
  std::optional<engine::Recording> recording_;
  PlayRecorder* recorder_ = nullptr;
  autoplay::Autoplay* autoplay_ = nullptr;
};

}  // namespace app
