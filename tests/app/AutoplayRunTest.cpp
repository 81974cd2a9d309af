// The bot plays the real game from a first start, as `make test` runs it: three strikes and back
// in a lab, a kill in the middle of the fourth round and a restart, and a replay of a recorded run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "engine/storage/Json.hpp"
#include "tests/app/GameRun.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace fs = std::filesystem;
using namespace testing_support;
using engine::json::Json;

namespace {

// Each stage is bounded: a bot that gets stuck fails here instead of playing for hours.
const std::string kOneStrike = "--headless --autoplay --strikes 1 --frames 30000 --fixed-dt 0.0166667";

using Records = std::map<std::string, std::string>;

// Every record the game stores reads as what it is.
void ExpectReadable(const Records& saves, const std::string& stage) {
  for (const char* key : {"userData", "rocketData", "globalMapGameStorage"}) {
    ASSERT_TRUE(saves.count(key)) << key << " after " << stage;
    const auto record = engine::json::Parse(saves.at(key));
    ASSERT_TRUE(record && record->is_object()) << key << " after " << stage << ": " << saves.at(key);
  }
  ASSERT_TRUE(saves.count("IdleGameScene")) << stage;
  EXPECT_EQ(saves.at("IdleGameScene").rfind("Laboratory", 0), 0u) << saves.at("IdleGameScene");
  for (const auto& [key, value] : saves) EXPECT_EQ(key.find(".unreadable."), std::string::npos) << key;
}

Json Record(const Records& saves, const char* key) { return *engine::json::Parse(saves.at(key)); }

int Launches(const Records& saves) { return Record(saves, "userData").value("rocketLaunchesAmount", -1); }

// The saves as they are on disk now, read without taking any lock a writer would wait for.
std::string RecordOnDisk(const fs::path& profile, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2((profile / "preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Everything a player earned in `before` is still there in `after`.
void ExpectNothingLost(const Records& before, const Records& after) {
  const Json userBefore = Record(before, "userData"), userAfter = Record(after, "userData");
  EXPECT_GE(userAfter.value("rocketLaunchesAmount", 0), userBefore.value("rocketLaunchesAmount", 0));
  for (const Json& place : userBefore["producePlacesData"]) {
    if (!place.value("isBought", false)) continue;
    bool stillBought = false;
    for (const Json& now : userAfter["producePlacesData"]) {
      stillBought |= now.value("id", "") == place.value("id", "") && now.value("isBought", false);
    }
    EXPECT_TRUE(stillBought) << place.dump();
  }
  const Json tilesBefore = Record(before, "rocketData")["playerTiles"];
  const Json tilesAfter = Record(after, "rocketData")["playerTiles"];
  for (const Json& tile : tilesBefore) {
    EXPECT_NE(std::find(tilesAfter.begin(), tilesAfter.end(), tile), tilesAfter.end()) << "tile " << tile;
  }
  EXPECT_EQ(Record(after, "globalMapGameStorage"), Record(before, "globalMapGameStorage"));
}

class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_PROCESSES(); }
  TempFile folder{"run.rec"};
  fs::path Profile(const char* name) { return fs::path(folder.folder()) / name; }

  // One stage: the bot plays from the saves to its next strike and back into a lab.
  Records PlayOneStrike(const fs::path& profile, int stage) {
    const GameRun run = RunGame(kOneStrike + " --profile " + profile.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(", strikes 1"), std::string::npos) << "stage " << stage << ":\n" << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("ran [0-9]+ frames in scene 'Laboratory")))
        << "stage " << stage << " ends in a lab:\n"
        << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    return testing_support::Saves(profile);
  }
};

}  // namespace

TEST_F(AutoplayRun, FromAFirstStartTheBotReachesTheThirdStrikeThenAKillInTheFourthRoundLosesNothingSaved) {
  const fs::path profile = Profile("player");
  for (int stage = 1; stage <= 3; ++stage) {
    const Records saves = PlayOneStrike(profile, stage);
    ASSERT_NO_FATAL_FAILURE(ExpectReadable(saves, "strike " + std::to_string(stage)));
    EXPECT_EQ(Launches(saves), stage) << "one launch per strike";
    if (HasFailure()) return;
  }
  const Records afterThird = testing_support::Saves(profile);
  EXPECT_FALSE(Record(afterThird, "rocketData")["playerTiles"].empty()) << "the strikes took tiles";

  // The fourth round: killed once it has saved something of its own.
  const std::string command = std::string(MB_GAME_EXECUTABLE);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string profileText = profile.string();
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    // No goal: it plays on until it is killed.
    execl(command.c_str(), command.c_str(), "--headless", "--autoplay", "--frames", "300000", "--profile",
          profileText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The silo saves the rocket with every product loaded: once this round has loaded one, the round
  // is under way and not over.
  auto loadedThisRound = [&] {
    const auto rocket = engine::json::Parse(RecordOnDisk(profile, "rocketData"));
    if (!rocket || !rocket->is_object()) return false;
    return rocket->value("distance", 0.0) + rocket->value("radius", 0.0) + rocket->value("damage", 0.0) > 3.0 &&
           RecordOnDisk(profile, "rocketData") != afterThird.at("rocketData");
  };
  bool changed = false;
  for (int i = 0; i < 5000 && !changed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    changed = loadedThisRound();
  }
  const std::string rightBeforeTheKill = RecordOnDisk(profile, "userData");
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(changed) << "the fourth round saved nothing before it was killed";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself before the kill";
  EXPECT_EQ(Record(testing_support::Saves(profile), "userData").value("rocketLaunchesAmount", 0), 3)
      << "killed in the fourth round, before its launch: " << rightBeforeTheKill;

  const Records atKill = testing_support::Saves(profile);
  ASSERT_NO_FATAL_FAILURE(ExpectReadable(atKill, "the kill"));
  ExpectNothingLost(afterThird, atKill);
  const GameRun restart = RunGame("--headless --frames 180 --profile " + profile.string());
  ASSERT_EQ(restart.status, 0) << restart.output;
  const Records afterRestart = testing_support::Saves(profile);
  ASSERT_NO_FATAL_FAILURE(ExpectReadable(afterRestart, "the restart"));
  ExpectNothingLost(atKill, afterRestart);
  // And the bot plays on from there to its fourth strike.
  const Records fourth = PlayOneStrike(profile, 4);
  EXPECT_GE(Launches(fourth), 4);
}

TEST_F(AutoplayRun, ARecordingOfTheBotsThreeStrikesReplaysToTheSameSavesAndAnalytics) {
  const GameRun played = RunGame("--headless --autoplay --strikes 3 --frames 60000 --profile " +
                                 Profile("played").string() + " --record " + folder.path());
  ASSERT_EQ(played.status, 0) << played.output;
  ASSERT_NE(played.output.find(", strikes 3"), std::string::npos) << played.output;
  const GameRun replayed =
      RunGame("--headless --replay " + folder.path() + " --profile " + Profile("replayed").string());
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  const Records saves = testing_support::Saves(Profile("played"));
  ASSERT_NO_FATAL_FAILURE(ExpectReadable(saves, "the recorded run"));
  EXPECT_EQ(testing_support::Saves(Profile("replayed")), saves);
  const std::string analytics = ReadFile(Profile("played") / "analytics.jsonl");
  EXPECT_NE(analytics.find("rocket_launch"), std::string::npos);
  EXPECT_EQ(ReadFile(Profile("replayed") / "analytics.jsonl"), analytics);
  EXPECT_EQ(ReadFile(Profile("replayed") / "social.jsonl"), ReadFile(Profile("played") / "social.jsonl"));
}
