#include "app/PlayRecording.hpp"

#include "app/Version.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace app {

PlayRecorder::~PlayRecorder() { Finish(); }

bool PlayRecorder::Start(engine::Engine& engine, const std::string& path, std::uint64_t seed, const std::string& scene,
                         std::string& error) {
  auto* input = engine.Get<engine::Input>();
  if (!input) {
    error = "the game has no input to record";
    return false;
  }
  engine::RecordingHeader header;
  header.gameVersion = kGameVersion;
  header.seed = seed;
  header.scene = scene;
  if (const auto* store = engine.Get<engine::PreferenceStore>()) {
    for (const std::string& key : store->Keys()) header.records.emplace_back(key, store->GetString(key));
  }
  if (!writer_.Open(path, header, error)) return false;
  engine_ = &engine;
  inputToken_ =
      input->onFrameEvents.Add([this](const std::vector<engine::InputEvent>& events) { OnFrameEvents(events); });
  if (auto* visibility = engine.Get<engine::AppVisibility>()) {
    visibilityToken_ = visibility->onVisibilityChanged.Add([this](bool shown) { pendingShown_ = shown; });
  }
  return true;
}

void PlayRecorder::OnFrameEvents(const std::vector<engine::InputEvent>& events) {
  engine::RecordedFrame frame;
  frame.frameTime = engine_->time().unscaledDeltaTime;
  frame.events = events;
  frame.shown = pendingShown_;
  pendingShown_.reset();
  const std::array<int, 2> screen{engine_->screen().width, engine_->screen().height};
  if (screen != lastScreen_) frame.screen = lastScreen_ = screen;
  writer_.Add(frame);
}

bool PlayRecorder::Finish() {
  if (!engine_) return false;
  if (auto* input = engine_->Get<engine::Input>()) input->onFrameEvents.Remove(inputToken_);
  if (auto* visibility = engine_->Get<engine::AppVisibility>())
    visibility->onVisibilityChanged.Remove(visibilityToken_);
  engine_ = nullptr;
  return writer_.Close();
}

bool PrepareSavesForReplay(engine::PreferenceStore& store, const engine::RecordingHeader& header, std::string& error) {
  const std::vector<std::string> keys = store.Keys();
  if (keys.empty()) {
    for (const auto& [key, value] : header.records) store.SetString(key, value);
    if (!header.records.empty() && !store.Save()) {
      error = "the saves the recording began from could not be stored";
      return false;
    }
    return true;
  }
  bool same = keys.size() == header.records.size();
  for (size_t i = 0; same && i < keys.size(); ++i) {
    // Both lists are in key order.
    same = keys[i] == header.records[i].first && store.GetString(keys[i]) == header.records[i].second;
  }
  if (!same) {
    error =
        "the profile holds other saves than the ones the recording began from; replay into an empty profile "
        "(--profile DIR)";
  }
  return same;
}

std::int64_t Replay(engine::Engine& engine, const engine::Recording& recording) {
  auto* input = engine.Get<engine::Input>();
  auto* visibility = engine.Get<engine::AppVisibility>();
  std::int64_t frames = 0;
  for (const engine::RecordedFrame& frame : recording.frames) {
    if (frame.screen) {
      engine.screen().width = (*frame.screen)[0];
      engine.screen().height = (*frame.screen)[1];
    }
    if (frame.shown && visibility) visibility->Report(*frame.shown);
    if (input) {
      for (const engine::InputEvent& event : frame.events) input->Inject(event);
    }
    engine.Frame(frame.frameTime);
    ++frames;
  }
  return frames;
}

}  // namespace app
