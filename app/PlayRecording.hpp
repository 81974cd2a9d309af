#pragma once
// --record and --replay: a run's outside inputs written to a file as they reach the game, and a
// recorded run played back into a fresh game from the same saves. Web requests are part of what
// comes from outside: a recording notes when each one finished and how, and a replay answers them
// from the recording without going to the network.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/input/InputRecording.hpp"

namespace engine {
class Engine;
class PreferenceStore;
}  // namespace engine
namespace engine::net {
class HttpRequest;
}

namespace app {

// Lives in the engine it records (engine.Add<PlayRecorder>()), so it goes before the engine's
// input does.
class PlayRecorder {
 public:
  PlayRecorder() = default;
  ~PlayRecorder();  // finishes the recording
  PlayRecorder(const PlayRecorder&) = delete;
  PlayRecorder& operator=(const PlayRecorder&) = delete;

  // Starts writing the engine's frames into the file: its header holds the game's version, the seed,
  // the scene the run opens and the saves as they are now. Call before the first frame. From now on
  // the engine's web requests go through the recorder. False, with the reason, when the file can't
  // be written or the engine has no Input.
  bool Start(engine::Engine& engine, const std::string& path, std::uint64_t seed, const std::string& scene,
             std::string& error);
  // Writes the closing line; false when the file could not be written in full.
  bool Finish();

  // Where the recorded run's web requests really go (tests put a network of their own here).
  std::function<std::unique_ptr<engine::net::HttpRequest>(const std::string& url, float timeoutSeconds)> network;

  // A web request made during the run finished (the recording client calls it).
  void NoteAnswer(int request, bool succeeded) { pending_.answers.emplace_back(request, succeeded); }

 private:
  void OnFrameEvents(const std::vector<engine::InputEvent>& events);

  engine::Engine* engine_ = nullptr;
  engine::RecordingWriter writer_;
  engine::EventToken inputToken_ = 0;
  engine::EventToken visibilityToken_ = 0;
  std::optional<bool> pendingShown_;
  // The frame running now: written once it is over, with the answers it received.
  engine::RecordedFrame pending_;
  bool hasPending_ = false;
  std::array<int, 2> lastScreen_{-1, -1};
};

// The saves the recording began from. An empty store receives them (and is saved); a store that
// holds exactly them is left alone; any other store is refused, so a replay never overwrites a
// player's progress.
bool PrepareSavesForReplay(engine::PreferenceStore& store, const engine::RecordingHeader& header, std::string& error);

// Plays every recorded frame into the engine, as the front end that recorded it did: the screen's
// size, the game hidden or shown, the input events, then the frame. Returns the frames run.
std::int64_t Replay(engine::Engine& engine, const engine::Recording& recording);

}  // namespace app
