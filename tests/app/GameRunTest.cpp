// The game run as a player starts it: its command line, its profile folder, its exit status.
#include <gtest/gtest.h>

#include "tests/app/GameRun.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// A profile folder the game writes into, and one recording.
class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_PROCESSES(); }
  TempFile recording{"run.rec"};
  // Only builds the path, beside the recording; no folder is created here.
  fs::path Profile(const char* name) { return fs::path(recording.folder()) / name; }
};

}  // namespace

// The replay gets neither --autoplay nor --frames: what is played and for how long comes from the
// recording. Saves are compared key by key, the service files byte for byte.
TEST_F(GameRunTest, AReplayOfARecordedRunLeavesTheSameSavesAndTheSameServiceLines) {
  const GameRun played = RunGame("--headless --autoplay --frames 240 --profile " + Profile("played").string() +
                                 " --record " + recording.path());
  ASSERT_EQ(played.status, 0) << played.output;
  // 240 frames at 60 a second make 4.0 seconds of game time.
  EXPECT_NE(played.output.find("autoplay: game time 4.0 s"), std::string::npos) << played.output;

  const GameRun replayed =
      RunGame("--headless --replay " + recording.path() + " --profile " + Profile("replayed").string());
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("ran 240 frames"), std::string::npos) << replayed.output;
  EXPECT_EQ(Saves(Profile("replayed")), Saves(Profile("played")));
  for (const char* file : {"analytics.jsonl", "social.jsonl"}) {
    EXPECT_EQ(ReadFile(Profile("replayed") / file), ReadFile(Profile("played") / file)) << file;
  }
}

TEST_F(GameRunTest, ADamagedRecordingIsRefusedWithAClearMessage) {
  // The recording is made by a run that has to succeed, so the cut below is what the replay is
  // refused for.
  ASSERT_EQ(RunGame("--headless --frames 30 --profile " + Profile("played").string() + " --record " + recording.path())
                .status,
            0);
  std::string text = ReadFile(recording.path());
  // Cuts from the last end record onwards and leaves the lines before it whole. The record has to
  // be there: resize throws when rfind finds nothing.
  text.resize(text.rfind("{\"end\""));  // the run was cut short
  recording.Write(text);
  const GameRun replayed =
      RunGame("--headless --replay " + recording.path() + " --profile " + Profile("replayed").string());
  EXPECT_EQ(replayed.status, 2);
  EXPECT_NE(replayed.output.find("can't replay: the recording " + recording.path() + " is damaged"), std::string::npos)
      << replayed.output;
  // The refusal has to come before the profile's store is created, not after a part of the run.
  EXPECT_FALSE(fs::exists(Profile("replayed") / "preferences.db")) << "nothing ran";
}

TEST_F(GameRunTest, AReplayNeverOverwritesAPlayersOtherSaves) {
  ASSERT_EQ(RunGame("--headless --frames 30 --profile " + Profile("played").string() + " --record " + recording.path())
                .status,
            0);
  {
    // SQLite creates a missing database file but not its folder, so the folder comes first. The
    // block ends the store's life before the game opens the same file from its own process.
    fs::create_directories(Profile("player"));
    auto store = engine::SqlitePreferenceStore::Open((Profile("player") / "preferences.db").string());
    ASSERT_TRUE(store);
    store->SetString("userData", "{\"softMoney\":5000}");
    ASSERT_TRUE(store->Save());
  }
  const GameRun replayed =
      RunGame("--headless --replay " + recording.path() + " --profile " + Profile("player").string());
  EXPECT_EQ(replayed.status, 2);
  EXPECT_NE(replayed.output.find("replay into an empty profile"), std::string::npos) << replayed.output;
  // The exit status alone wouldn't show that the player's record was left as it was.
  EXPECT_EQ(Saves(Profile("player")).at("userData"), "{\"softMoney\":5000}");
}
