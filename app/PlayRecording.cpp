/*
 * Captures what reaches a running engine from outside, and feeds it back later. While recording,
 * the input's frame event writes the previous frame's entry and opens a new one; a visibility
 * change waits for the next entry, and a finished web request is added to the open one. Playing
 * back applies an entry's screen size, visibility, events and answers before it runs that frame.
 * Requests in the two runs are matched only by the order in which they were made.
 */
#include "app/PlayRecording.hpp"

#include <map>
#include <memory>

#include "app/Version.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace app {

namespace {

// Requests that go to the network; the recorder hears when each finished.
class RecordingHttpClient : public engine::net::HttpClient {
 public:
  explicit RecordingHttpClient(PlayRecorder& recorder) : recorder_(recorder) {}
  std::unique_ptr<engine::net::HttpRequest> Get(const std::string& url, float timeoutSeconds) override {
    auto request = recorder_.network ? recorder_.network(url, timeoutSeconds)
                                     : engine::net::StartGet(nullptr, url, timeoutSeconds);
    // The number is the request's place in the order of Get calls, from 0. ReplayHttpClient counts
    // the same way, so the third request of a replay gets the answer noted here under 2.
    return std::make_unique<Request>(recorder_, next_++, std::move(request));
  }

 private:
  class Request : public engine::net::HttpRequest {
   public:
    Request(PlayRecorder& recorder, int number, std::unique_ptr<engine::net::HttpRequest> request)
        : recorder_(recorder), number_(number), request_(std::move(request)) {}
    bool Poll() override {
      // Once finished, the inner request is not polled again, so its answer is noted a single time
      // however often the game asks.
      if (done_) return true;
      done_ = request_->Poll();
      // The answer belongs to the frame in which the game's poll saw it, not to the moment the
      // network ended.
      if (done_) recorder_.NoteAnswer(number_, request_->Succeeded());
      return done_;
    }
    // Stays false until Poll has returned true, so the game can't learn of a success before the
    // frame the recording gives for it.
    bool Succeeded() const override { return done_ && request_->Succeeded(); }

   private:
    PlayRecorder& recorder_;
    int number_;
    std::unique_ptr<engine::net::HttpRequest> request_;
    bool done_ = false;
  };

  PlayRecorder& recorder_;
  int next_ = 0;
};

// Requests answered from a recording: each finishes in the frame it finished in then, the same way;
// one the recorded run never saw finish never does.
class ReplayHttpClient : public engine::net::HttpClient {
 public:
  std::unique_ptr<engine::net::HttpRequest> Get(const std::string&, float) override {
    return std::make_unique<Request>(answers_, next_++);
  }
  void Release(const std::vector<std::pair<int, bool>>& answers) {
    // A number that is already present keeps its first answer, since emplace doesn't overwrite.
    for (const auto& [request, succeeded] : answers) answers_->emplace(request, succeeded);
  }

 private:
  using Answers = std::map<int, bool>;
  class Request : public engine::net::HttpRequest {
   public:
    Request(std::shared_ptr<const Answers> answers, int number) : answers_(std::move(answers)), number_(number) {}
    bool Poll() override { return answers_->count(number_) > 0; }
    bool Succeeded() const override {
      const auto found = answers_->find(number_);
      return found != answers_->end() && found->second;
    }

   private:
    std::shared_ptr<const Answers> answers_;
    int number_;
  };

  // Shared with the requests handed out: one made in an earlier frame sees answers released later,
  // and stays valid if it outlives this client.
  std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
  int next_ = 0;
};

}  // namespace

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
  // Nothing is hooked into the engine before the file is open, so after a failure engine_ is still
  // null and Finish has nothing to undo.
  if (!writer_.Open(path, header, error)) return false;
  engine_ = &engine;
  engine.Set<engine::net::HttpClient>(std::make_unique<RecordingHttpClient>(*this));
  inputToken_ =
      input->onFrameEvents.Add([this](const std::vector<engine::InputEvent>& events) { OnFrameEvents(events); });
  if (auto* visibility = engine.Get<engine::AppVisibility>()) {
    visibilityToken_ = visibility->onVisibilityChanged.Add([this](bool shown) { pendingShown_ = shown; });
  }
  return true;
}

void PlayRecorder::OnFrameEvents(const std::vector<engine::InputEvent>& events) {
  // An entry is written one call late because its answers arrive while its frame runs. After three
  // calls the file has been given two frames, and the third waits for the next call or for Finish.
  if (hasPending_) writer_.Add(pending_);
  hasPending_ = true;
  pending_ = engine::RecordedFrame();
  engine::RecordedFrame& frame = pending_;
  frame.frameTime = engine_->time().unscaledDeltaTime;
  frame.events = events;
  // Empty when visibility did not change since the last call; of several changes in between, the
  // last one counts.
  frame.shown = pendingShown_;
  pendingShown_.reset();
  const std::array<int, 2> screen{engine_->screen().width, engine_->screen().height};
  // The size is stored only when it differs from the last one stored. The start value of -1 by -1
  // makes the first frame carry it; 1280x720 followed by 1280x720 adds nothing.
  if (screen != lastScreen_) frame.screen = lastScreen_ = screen;
}

bool PlayRecorder::Finish() {
  // Also the answer to a second call, such as the destructor's after an explicit Finish.
  if (!engine_) return false;
  // No further frame event will come to write the last frame.
  if (hasPending_) writer_.Add(pending_);
  hasPending_ = false;
  // Requests made from now on go to the network as usual.
  engine_->Remove<engine::net::HttpClient>();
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
    // A recording that began without saves leaves an empty store as it is, with no write to disk.
    if (!header.records.empty() && !store.Save()) {
      error = "the saves the recording began from could not be stored";
      return false;
    }
    return true;
  }
  // The sizes are compared first, which keeps the index into header.records in range: with 3 keys
  // against 2 records the loop body never runs.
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
  auto& network =
      static_cast<ReplayHttpClient&>(engine.Set<engine::net::HttpClient>(std::make_unique<ReplayHttpClient>()));
  std::int64_t frames = 0;
  for (const engine::RecordedFrame& frame : recording.frames) {
    // Present only in frames where the size changed; otherwise the engine keeps the earlier one.
    if (frame.screen) {
      engine.screen().width = (*frame.screen)[0];
      engine.screen().height = (*frame.screen)[1];
    }
    if (frame.shown && visibility) visibility->Report(*frame.shown);
    if (input) {
      for (const engine::InputEvent& event : frame.events) input->Inject(event);
    }
    // Must come before Frame: the answers were noted while this frame ran, so a poll inside it has
    // to find them. Released afterwards, they would reach the game a frame late.
    network.Release(frame.answers);
    engine.Frame(frame.frameTime);
    ++frames;
  }
  return frames;
}

}  // namespace app
