/*
 * Records short headless runs and replays them in a fresh engine, expecting the two to agree
 * exactly. A World bundles an engine, the demo scene and a tracer that notes each frame; a test
 * plays one World under a PlayRecorder, finishes the recording, reads it back and feeds it to a
 * second World through app::Replay. The recorder is started before the scene is opened and
 * finished before the file is read. Other tests cover the saves and web answers kept in a
 * recording, and when a replay may use an existing store.
 */
#include <gtest/gtest.h>

#include "app/EngineDemo.hpp"
#include "app/PlayRecording.hpp"
#include "app/Version.hpp"
#include "app/autoplay/Autoplay.hpp"
#include "app/autoplay/DemoPlayer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using testing_support::TempFile;

namespace {

// What a frame looked like, to compare a run with its replay frame by frame.
struct FrameTrace {
  std::int64_t frame;
  float time;
  int width, height;
  bool shown;
  std::vector<Vector2> pointers;
  // Floats are compared exactly on purpose: a replay has to reproduce the run to the bit, and a
  // tolerance would hide a small drift that grows over later frames.
  bool operator==(const FrameTrace& o) const {
    return frame == o.frame && time == o.time && width == o.width && height == o.height && shown == o.shown &&
           pointers == o.pointers;
  }
};

// A world as the game's front ends build it: input, visibility, the demo scene, a tracer.
struct World {
  // The seed goes straight to the engine, so a replay must build its World with the seed from the
  // recording's header, or with the same default.
  explicit World(std::uint64_t seed = 1) : engine(seed) {
    engine.Add<Input>();
    visibility = &engine.Add<AppVisibility>();
    app::RegisterEngineDemo(engine);
  }
  // An ASSERT in here leaves only this function; the calling test goes on and reports its own
  // failures.
  void Open(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    auto* probe = engine.CreateObject("Tracer")->AddComponent<testing_support::ProbeComponent>();
    // The callback keeps a pointer to this World, so a World must stay where it was built while
    // its engine runs.
    probe->onUpdate = [this](float) {
      FrameTrace t{engine.time().frameCount, static_cast<float>(engine.time().time),
                   engine.screen().width,    engine.screen().height,
                   visibility->shown(),      {}};
      for (const Pointer& p : engine.Get<Input>()->pointers()) t.pointers.push_back(p.position);
      trace.push_back(t);
    };
  }
  // Looks the object up on each call and needs Open to have loaded a scene that has a Walker.
  Vector3 Walker() { return engine.activeScene().Find("Walker")->transform().position(); }
  std::string Caption() { return engine.activeScene().Find("Caption")->GetComponent<ui::Label>()->text(); }

  Engine engine;
  AppVisibility* visibility = nullptr;
  std::vector<FrameTrace> trace;
};

// ASSERT can't be used in a function that returns a value, so a failed read is reported with
// EXPECT and the caller carries on with an empty recording.
Recording Read(const std::string& path) {
  std::string error;
  auto recording = ReadRecording(path, app::kGameVersion, error);
  EXPECT_TRUE(recording) << error;
  return recording ? *recording : Recording{};
}

}  // namespace

TEST(PlayRecording, TheBotsWalkInTheDemoReplaysToTheSameWalk) {
  TempFile file("demo.rec");
  World played(7);
  auto& bot = played.engine.Add<app::autoplay::Autoplay>(played.engine, app::autoplay::AutoplaySettings{});
  bot.AddPlayer(app::autoplay::MakeDemoPlayer);
  auto& recorder = played.engine.Add<app::PlayRecorder>();
  std::string error;
  // The seed is passed by hand and has to be the one the World was built with, here 7, because the
  // replay below builds its engine from the header.
  ASSERT_TRUE(recorder.Start(played.engine, file.path(), 7, app::kEngineDemoScene, error)) << error;
  played.Open(app::kEngineDemoScene);
  const Vector3 start = played.Walker();
  testing_support::Step(played.engine, 400);
  ASSERT_TRUE(recorder.Finish());
  // Guards against an empty success: a walker that never moved would match its replay whatever the
  // recording held.
  ASSERT_GT(glm::length(played.Walker() - start), 2.0f) << "the bot walked through the joystick";
  ASSERT_NE(played.Caption().find("TAPS:"), std::string::npos) << "the bot tapped the button";

  const Recording recording = Read(file.path());
  EXPECT_EQ(recording.header.seed, 7u);
  EXPECT_EQ(recording.frames.size(), 400u);
  // No Autoplay is added to this World, so the walk and the taps can only come from the recorded
  // input.
  World replayed(recording.header.seed);
  replayed.Open(recording.header.scene);
  // Replay returns the number of frames it ran, one for each of the 400 stepped above.
  EXPECT_EQ(app::Replay(replayed.engine, recording), 400);
  EXPECT_EQ(replayed.Walker(), played.Walker());
  EXPECT_EQ(replayed.Caption(), played.Caption());
  EXPECT_TRUE(replayed.trace == played.trace);
}

TEST(PlayRecording, FrameTimesVisibilityAndScreenSizeComeBackOnTheirFrames) {
  TempFile file("window.rec");
  World played;
  auto& recorder = played.engine.Add<app::PlayRecorder>();
  std::string error;
  ASSERT_TRUE(recorder.Start(played.engine, file.path(), 1, app::kEngineDemoScene, error)) << error;
  played.Open(app::kEngineDemoScene);
  // What a window gives: uneven frames, a press and a drag, the window hidden, shown and resized.
  std::vector<std::pair<std::int64_t, bool>> shownChanges;
  // Changes are noted with their frame number, so a hide or show that arrives one frame early or
  // late in the replay makes the lists differ.
  played.visibility->onVisibilityChanged.Add(
      [&](bool shown) { shownChanges.emplace_back(played.engine.time().frameCount, shown); });
  Input& input = *played.engine.Get<Input>();
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 5) input.InjectPointerDown(0, {300, 500});
    // The pointer moves in each of the frames 6 to 14: at frame 6 it is at (345, 494), at frame 14
    // at (405, 486).
    if (frame > 5 && frame < 15) input.InjectPointerMove(0, {300.0f + 7.5f * frame, 500.0f - frame});
    if (frame == 15) input.InjectPointerUp(0, {400, 480});
    if (frame == 20) played.visibility->Report(false);
    if (frame == 30) played.visibility->Report(true);
    // Changed between two frames, so frame 40 of this loop is the first one traced at the new
    // size.
    if (frame == 40) played.engine.screen() = Screen{720, 1280, 2.0f};
    // Frames 0, 3, 6 and so on take 0.031 s and the others 0.0125 s, which adds up to 1.12 s over
    // 60 frames. A replay with a fixed step would soon differ in its trace.
    played.engine.Frame(frame % 3 == 0 ? 0.031f : 0.0125f);
  }
  ASSERT_TRUE(recorder.Finish());

  World replayed;
  std::vector<std::pair<std::int64_t, bool>> replayedChanges;
  replayed.visibility->onVisibilityChanged.Add(
      [&](bool shown) { replayedChanges.emplace_back(replayed.engine.time().frameCount, shown); });
  replayed.Open(app::kEngineDemoScene);
  app::Replay(replayed.engine, Read(file.path()));
  EXPECT_EQ(replayedChanges, shownChanges);
  // The count is pinned first, since two empty traces would also compare equal.
  ASSERT_EQ(replayed.trace.size(), 60u);
  EXPECT_TRUE(replayed.trace == played.trace);
  // Nothing in this test sets the second engine's screen, so 720 must have come from the
  // recording.
  EXPECT_EQ(replayed.engine.screen().width, 720);
}

TEST(PlayRecording, TheRecordingHoldsTheSavesItBeganFrom) {
  TempFile file("saves.rec");
  World played;
  // The store has to be in the engine before Start, which is when the recorder copies the saves.
  played.engine.Set<PreferenceStore>(std::make_unique<MemoryPreferenceStore>());
  PreferenceStore& saves = *played.engine.Get<PreferenceStore>();
  saves.SetString("userData", "{\"softMoney\":40}");
  saves.SetString("IdleGameScene", "Laboratory 1");
  auto& recorder = played.engine.Add<app::PlayRecorder>();
  std::string error;
  // Save is not called before this, so the recording holds what the store has at this moment,
  // written out or not. The scene is only named, never loaded, and goes into the header as given.
  ASSERT_TRUE(recorder.Start(played.engine, file.path(), 1, "Startup", error));
  saves.SetString("userData", "{\"softMoney\":99}");  // what the run changes is not the start
  ASSERT_TRUE(recorder.Finish());
  const Recording recording = Read(file.path());
  // The records come back ordered by key, so IdleGameScene stands first although userData was set
  // first.
  const std::vector<std::pair<std::string, std::string>> expected{{"IdleGameScene", "Laboratory 1"},
                                                                  {"userData", "{\"softMoney\":40}"}};
  EXPECT_EQ(recording.header.records, expected);
  EXPECT_EQ(recording.header.scene, "Startup");
}

namespace {

// A request that finishes at its fifth poll, failed (a network that is not there).
class SlowFailingRequest : public net::HttpRequest {
 public:
  // Counts before comparing, so the first four polls return false and the fifth returns true, as
  // does each one after it.
  bool Poll() override { return ++polls_ >= 5; }
  bool Succeeded() const override { return false; }

 private:
  int polls_ = 0;
};

// Asks the engine's web client once, at its third frame, and notes when and how the answer came.
struct Asker {
  // -1 means no answer yet; it also stops the polling once an answer has been noted.
  std::int64_t answeredAt = -1;
  // Starts as true so that a false afterwards proves the answer was read.
  bool succeeded = true;
  // The callback holds on to this object and the engine, so the Asker must stay in place and
  // outlive the frames that are stepped.
  void Attach(Engine& engine) {
    auto* probe = engine.CreateObject("Asker")->AddComponent<testing_support::ProbeComponent>();
    probe->onUpdate = [this, &engine](float) {
      // The request is started and polled for the first time in the same frame. Polls fall on
      // frames 3, 4, 5, 6 and 7, so an answer at the fifth poll is noted at frame 7.
      if (engine.time().frameCount == 3) request = net::StartGet(engine.Get<net::HttpClient>(), "http://x/", 1.0f);
      if (request && answeredAt < 0 && request->Poll()) {
        answeredAt = engine.time().frameCount;
        succeeded = request->Succeeded();
      }
    };
  }
  std::unique_ptr<net::HttpRequest> request;
};

}  // namespace

TEST(PlayRecording, AReplayedRunGetsTheRecordedAnswersOfItsWebRequestsOnTheirFrames) {
  TempFile file("net.rec");
  World played;
  auto& recorder = played.engine.Add<app::PlayRecorder>();
  // Takes the place of the real network while recording, which makes the moment and the outcome of
  // the answer predictable.
  recorder.network = [](const std::string&, float) { return std::make_unique<SlowFailingRequest>(); };
  std::string error;
  ASSERT_TRUE(recorder.Start(played.engine, file.path(), 1, app::kEngineDemoScene, error)) << error;
  played.Open(app::kEngineDemoScene);
  Asker playedAsker;
  playedAsker.Attach(played.engine);
  testing_support::Step(played.engine, 20);
  ASSERT_TRUE(recorder.Finish());
  // Fatal, because the replay's figures below mean nothing unless the recorded run itself answered
  // at frame 7 with a failure.
  ASSERT_EQ(playedAsker.answeredAt, 7);
  ASSERT_FALSE(playedAsker.succeeded);

  World replayed;
  // This World gets neither a recorder nor a substitute network; the answer has to come out of the
  // recording.
  replayed.Open(app::kEngineDemoScene);
  Asker replayedAsker;
  replayedAsker.Attach(replayed.engine);
  app::Replay(replayed.engine, Read(file.path()));
  EXPECT_EQ(replayedAsker.answeredAt, 7) << "answered in the frame it was answered then, without a network";
  EXPECT_FALSE(replayedAsker.succeeded);
}

struct SavesCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> profile;  // what the replay's store holds
  bool accepted;
};

class PrepareSaves : public ::testing::TestWithParam<SavesCase> {};

// Two outcomes are allowed: the store ends up holding exactly the recorded saves, or the replay is
// refused and the store keeps what it had.
TEST_P(PrepareSaves, AReplayStartsFromTheRecordedSavesAndNeverOverwritesOthers) {
  RecordingHeader header;
  header.records = {{"IdleGameScene", "Laboratory 1"}, {"userData", "{\"softMoney\":40}"}};
  MemoryPreferenceStore store;
  for (const auto& [key, value] : GetParam().profile) store.SetString(key, value);
  // A filled profile is written out first, as one left by an earlier game would be; an empty one
  // stays untouched.
  if (!GetParam().profile.empty()) store.Save();
  std::string error;
  EXPECT_EQ(app::PrepareSavesForReplay(store, header, error), GetParam().accepted) << error;
  if (GetParam().accepted) {
    // Looks at what was written out and not just set. For the empty profile this shows that
    // PrepareSavesForReplay saves by itself, as the test never calls Save there.
    EXPECT_EQ(store.saved(), (std::map<std::string, std::string>(header.records.begin(), header.records.end())));
  } else {
    EXPECT_NE(error.find("empty profile"), std::string::npos) << error;
    for (const auto& [key, value] : GetParam().profile) EXPECT_EQ(store.GetString(key), value) << key;
  }
}

// The store must match the header as a whole: a changed value (41 against 40), an extra key and a
// missing key each lead to a refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrepareSaves,
    ::testing::Values(
        SavesCase{"empty", {}, true},
        SavesCase{"the same", {{"IdleGameScene", "Laboratory 1"}, {"userData", "{\"softMoney\":40}"}}, true},
        SavesCase{"other money", {{"IdleGameScene", "Laboratory 1"}, {"userData", "{\"softMoney\":41}"}}, false},
        SavesCase{"one more key",
                  {{"IdleGameScene", "Laboratory 1"}, {"rocketData", "{}"}, {"userData", "{\"softMoney\":40}"}},
                  false},
        SavesCase{"one key less", {{"userData", "{\"softMoney\":40}"}}, false}),
    [](const ::testing::TestParamInfo<SavesCase>& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });
