/*
 * Connects the command line's replay, record and bot choices to one run. A recording read by Open
 * takes precedence over the options for the seed and the scene, and decides which saves are
 * accepted. The engine holds the recorder and the bot that Begin adds, while this class keeps
 * plain pointers to them, so KeepPlaying and End must run while the engine still exists.
 */
#include "app/PlaySession.hpp"

#include <cstdio>

#include "app/Version.hpp"
#include "app/autoplay/Autoplay.hpp"
#include "app/autoplay/Players.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace app {

bool PlaySession::Open() {
  if (options_.replay.empty()) return true;
  std::string error;
  recording_ = engine::ReadRecording(options_.replay, kGameVersion, error);
  if (!recording_) engine::Log::Error("can't replay: " + error);
  return recording_.has_value();
}

std::string PlaySession::Scene(const std::string& startupScene) const {
  if (recording_) return recording_->header.scene;
  return options_.scene.empty() ? startupScene : options_.scene;
}

bool PlaySession::PrepareSaves(engine::PreferenceStore& store) {
  if (!recording_) return true;
  std::string error;
  if (PrepareSavesForReplay(store, recording_->header, error)) return true;
  engine::Log::Error("can't replay: " + error);
  return false;
}

bool PlaySession::Begin(engine::Engine& engine, const std::string& scene) {
  if (options_.autoplay) {
    autoplay::AutoplaySettings settings;
    settings.strikes = static_cast<int>(options_.autoplayStrikes);
    // A negative option keeps the default from BotTraits, so -1 leaves 0.35 s, while 0 is a real
    // value and means no delay.
    if (options_.botReaction >= 0.0f) settings.traits.reaction = options_.botReaction;
    if (options_.botRouteError >= 0.0f) settings.traits.routeError = options_.botRouteError;
    settings.adWillingness = options_.botWatchAds;
    settings.seed = options_.seed;
    autoplay_ = &engine.Add<autoplay::Autoplay>(engine, settings);
    autoplay::AddPlayers(*autoplay_);
  }
  if (options_.record.empty()) return true;
  std::string error;
  recorder_ = &engine.Add<PlayRecorder>();
  // seed() rather than the option: when a replay is recorded again, the new header carries the
  // seed of the recording being played.
  if (recorder_->Start(engine, options_.record, seed(), scene, error)) return true;
  engine::Log::Error("can't record: " + error);
  return false;
}

// Without a bot this is true on every call, so the run's end is left to the runner.
bool PlaySession::KeepPlaying() const { return !autoplay_ || !autoplay_->finished(); }

void PlaySession::End() {
  if (recorder_ && !recorder_->Finish()) {
    engine::Log::Error("the recording " + options_.record + " is incomplete");
  }
  if (!autoplay_) return;
  if (!options_.autoplayReport.empty() && !autoplay_->WriteReport(options_.autoplayReport)) {
    engine::Log::Error("cannot write the autoplay report " + options_.autoplayReport);
  }
  std::printf("%s\n", autoplay_->SummaryLine().c_str());
}

}  // namespace app
