// The game started on a profile that something else already uses or has tampered with: a second
// copy, outputs aimed at the saves, planted symbolic links, designer data with a typo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/ProfileLock.hpp"
#include "tests/app/GameRun.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace testing_support;

namespace {

// Gives each test a folder of its own that holds the profile and whatever is planted beside it.
// The TempFile is there for its folder; its own file name plays no part.
class ProfileSafety : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_PROCESSES(); }  // the game runs in processes of its own
  TempFile temp{"unused"};
  // Creates the folder if it is not there and returns the same path on each call.
  fs::path Profile() {
    const fs::path profile = fs::path(temp.folder()) / "profile";
    fs::create_directories(profile);
    return profile;
  }
};

TEST_F(ProfileSafety, ASecondCopyOnTheSameProfileSaysWhoHoldsItAndLeavesTheSavesAlone) {
  const fs::path profile = Profile();
  // An ordinary run first, so that there are saves to lose; the check for emptiness below keeps
  // the final comparison from passing on nothing.
  ASSERT_EQ(RunGame("--headless --frames 200 --profile " + profile.string()).status, 0);
  const auto saves = Saves(profile);
  ASSERT_FALSE(saves.empty());
  // This test's process plays the first copy; the game it starts is the second.
  std::string error;
  // The lock lasts as long as this object does, so it has to stay in scope until the second copy
  // has ended.
  const auto held = engine::ProfileLock::Take(profile.string(), error);
  ASSERT_TRUE(held) << error;
  const GameRun second = RunGame("--headless --autoplay --frames 600 --profile " + profile.string());
  EXPECT_EQ(second.status, 1);
  // The message must name the process that holds the lock, which is this test, hence getpid.
  EXPECT_NE(second.output.find("another copy of the game is playing on the profile " + profile.string() + " (process " +
                               std::to_string(::getpid()) + ")"),
            std::string::npos)
      << second.output;
  EXPECT_EQ(second.output.find("ran "), std::string::npos) << "no frame ran";
  EXPECT_EQ(Saves(profile), saves);
}

TEST_F(ProfileSafety, OnceTheFirstCopyHasEndedTheNextOnePlays) {
  const fs::path profile = Profile();
  {
    // The inner scope is the point of the test: leaving it destroys the lock, as the end of the
    // first copy would.
    std::string error;
    const auto held = engine::ProfileLock::Take(profile.string(), error);
    ASSERT_TRUE(held) << error;
  }
  const GameRun run = RunGame("--headless --frames 10 --profile " + profile.string());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(ProfileSafety, OutputsAimedAtTheProfilesOwnFilesAreRefusedBeforeAnythingRuns) {
  const fs::path profile = Profile();
  ASSERT_EQ(RunGame("--headless --frames 200 --profile " + profile.string()).status, 0);
  const auto saves = Saves(profile);
  const std::string db = (profile / "preferences.db").string();
  // The folder has to exist for the path through sub/.. to lead back to the database.
  fs::create_directories(profile / "sub");
  // The link lies outside the profile and points into it, so comparing folder names alone would
  // let it through.
  fs::create_symlink(profile / "preferences.db", fs::path(temp.folder()) / "link.db");
  // The targets are the database and the files beside it, the lock and the log, reached directly,
  // through a detour and through a link, by each of four output options.
  const struct {
    const char* option;
    std::string path;
  } cases[] = {
      {"--record", db},
      {"--record", (profile / "sub" / ".." / "preferences.db-wal").string()},
      {"--screenshot", (fs::path(temp.folder()) / "link.db").string()},
      {"--autoplay --autoplay-report", (profile / "missile-base.lock").string()},
      {"--record", (profile / "missile-base.log").string()},
      {"--ui-report", (profile / "preferences.db-shm").string()},
  };
  for (const auto& c : cases) {
    const GameRun run = RunGame("--headless --frames 10 --profile " + profile.string() + " " + c.option + " " + c.path);
    // A refused option ends with status 2, unlike the status 1 of a profile that is already in
    // use.
    EXPECT_EQ(run.status, 2) << c.option << " " << c.path << "\n" << run.output;
    EXPECT_NE(run.output.find("refused, it is one of the profile's own files"), std::string::npos) << run.output;
    // Compared after each run, so a damaged save is pinned to the path that caused it.
    EXPECT_EQ(Saves(profile), saves) << c.path;
  }
  // The counterpart: the same option with a file next to the profile works, so the refusals above
  // are about the path and not about recording.
  const GameRun elsewhere = RunGame("--headless --frames 10 --profile " + profile.string() + " --record " +
                                    (fs::path(temp.folder()) / "run.rec").string());
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.output;
}

TEST_F(ProfileSafety, SymbolicLinksPlantedForTheLogAndAnalyticsAreNotFollowed) {
  const fs::path profile = Profile();
  const fs::path victim = fs::path(temp.folder()) / "victim.txt";
  std::ofstream(victim) << "untouched\n";
  // Both links are in place before the game starts, at the names where it would write its log and
  // analytics.
  fs::create_symlink(victim, profile / "missile-base.log");
  fs::create_symlink(victim, profile / "analytics.jsonl");
  const GameRun run = RunGame("--headless --frames 200 --profile " + profile.string());
  // A link in the way is reported but doesn't stop the game, which still ends with status 0.
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(victim), "untouched\n");
  EXPECT_NE(run.output.find("it is a symbolic link"), std::string::npos) << run.output;
}

TEST_F(ProfileSafety, ATileOffThePlanetInTheDesignerDataStopsTheStartWithTheFieldNamed) {
  const fs::path assets = fs::path(temp.folder()) / "assets";
  // Works on a copy of the assets, because the file is about to be altered.
  fs::copy(MB_ASSETS_DIR, assets, fs::copy_options::recursive);
  const fs::path map = assets / "config" / "GlobalGameConfig.json";
  std::string text = ReadFile(map);
  const auto at = text.find("\"baseIndex\"");
  ASSERT_NE(at, std::string::npos);
  // Takes the text from the key up to the next comma or brace, so "baseIndex\": 5," would become
  // "baseIndex\": -1," and the rest of the file stays as it was.
  const auto end = text.find_first_of(",}", at);
  text.replace(at, end - at, "\"baseIndex\": -1");
  std::ofstream(map) << text;
  const fs::path profile = Profile();
  const GameRun run =
      RunGame("--headless --scene World --frames 300 --assets " + assets.string() + " --profile " + profile.string());
  EXPECT_EQ(run.status, 1);
  // The message has to carry the file, the field, the bad value and the allowed range, enough for
  // a designer to find the typo.
  EXPECT_NE(run.output.find("GlobalGameConfig.json: baseIndex: -1 is out of range (0 to 1691)"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("ran "), std::string::npos) << "no scene started";
  // No database may appear, so the data is checked before the game creates its saves.
  EXPECT_FALSE(fs::exists(profile / "preferences.db"));
}

}  // namespace
