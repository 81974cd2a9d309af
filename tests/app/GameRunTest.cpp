// The game run as a player starts it: its command line, its profile folder, its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/storage/SqlitePreferenceStore.hpp"
#include "tests/engine/services/TempFile.hpp"

namespace fs = std::filesystem;
using testing_support::TempFile;

namespace {

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr
};

GameRun RunGame(const std::string& arguments) {
  GameRun run;
  const std::string command = std::string(MB_GAME_EXECUTABLE) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<std::string, std::string> Saves(const fs::path& profile) {
  std::map<std::string, std::string> saves;
  auto store = engine::SqlitePreferenceStore::Open((profile / "preferences.db").string());
  if (!store) return saves;
  for (const std::string& key : store->Keys()) saves[key] = store->GetString(key);
  return saves;
}

// A profile folder the game writes into, and one recording.
class GameRunTest : public ::testing::Test {
 protected:
  TempFile recording{"run.rec"};
  fs::path Profile(const char* name) { return fs::path(recording.folder()) / name; }
};

}  // namespace

TEST_F(GameRunTest, AReplayOfARecordedRunLeavesTheSameSavesAndTheSameServiceLines) {
  const GameRun played = RunGame("--headless --autoplay --frames 240 --profile " + Profile("played").string() +
                                 " --record " + recording.path());
  ASSERT_EQ(played.status, 0) << played.output;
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
  ASSERT_EQ(RunGame("--headless --frames 30 --profile " + Profile("played").string() + " --record " + recording.path())
                .status,
            0);
  std::string text = ReadFile(recording.path());
  text.resize(text.rfind("{\"end\""));  // the run was cut short
  recording.Write(text);
  const GameRun replayed =
      RunGame("--headless --replay " + recording.path() + " --profile " + Profile("replayed").string());
  EXPECT_EQ(replayed.status, 2);
  EXPECT_NE(replayed.output.find("can't replay: the recording " + recording.path() + " is damaged"), std::string::npos)
      << replayed.output;
  EXPECT_FALSE(fs::exists(Profile("replayed") / "preferences.db")) << "nothing ran";
}

TEST_F(GameRunTest, AReplayNeverOverwritesAPlayersOtherSaves) {
  ASSERT_EQ(RunGame("--headless --frames 30 --profile " + Profile("played").string() + " --record " + recording.path())
                .status,
            0);
  {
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
  EXPECT_EQ(Saves(Profile("player")).at("userData"), "{\"softMoney\":5000}");
}
