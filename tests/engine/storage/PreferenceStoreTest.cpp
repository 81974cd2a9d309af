/*
 * Checks what outlasts a preference store and how tolerant the JSON helpers are. The SQLite tests
 * write through one store, let it go by scope, kill or process exit, and open the same path again:
 * only what was set before a successful save may come back. The in-memory store is held to the
 * same split between set and saved. The JSON tests fill a record whose defaults show which fields
 * were left alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "tests/support/TestSupport.hpp"

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;

namespace {

// Gives each test an empty folder of its own. The process id and test name keep parallel runs
// apart, and the folder is cleared first in case an earlier run left one under the same name.
class SqliteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mb-prefs-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "preferences.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string path_;
};

}  // namespace

TEST_F(SqliteStore, SavedValuesSurviveReopening) {
  {
    auto store = SqlitePreferenceStore::Open(path_);
    ASSERT_TRUE(store);
    store->SetString("userData", R"({"softMoney":10})");
    store->SetString("IdleGameScene", "Laboratory 1");
    store->SetString("gone", "x");
    ASSERT_TRUE(store->Save());
    // The key is already on disk from the first save, so the second one has to carry a deletion,
    // not just skip a value.
    store->DeleteKey("gone");
    ASSERT_TRUE(store->Save());
    store->SetString("unsaved", "lost");
  }
  auto store = SqlitePreferenceStore::Open(path_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("userData"), R"({"softMoney":10})");
  EXPECT_EQ(store->GetString("IdleGameScene"), "Laboratory 1");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_FALSE(store->HasKey("unsaved"));
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  // Expected in name order, not in the order of setting: userData was set first.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"IdleGameScene", "userData"}));
}

TEST_F(SqliteStore, AProcessKilledBeforeSaveLeavesTheSavedValue) {
  SKIP_WITHOUT_PROCESSES();
  {
    auto store = SqlitePreferenceStore::Open(path_);
    store->SetString("rocketData", "saved");
    ASSERT_TRUE(store->Save());
  }
  // The pipe tells the parent when the child has set its values, so the kill can't come too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The first store is closed by now; a SQLite connection must not be carried across a fork.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqlitePreferenceStore::Open(path_);
    store->SetString("rocketData", "half-written");
    store->SetString("other", "new");
    const char done = 1;
    (void)!::write(ready[1], &done, 1);
    ::pause();
    ::_exit(0);
  }
  // Blocks until the child's byte arrives. SIGKILL then gives the child no chance to run
  // destructors, so nothing can be saved on the way out.
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Proves the child died by the signal and didn't simply exit.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = SqlitePreferenceStore::Open(path_);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("rocketData"), "saved");
  EXPECT_FALSE(store->HasKey("other"));
}

TEST_F(SqliteStore, AValueSavedByAnotherProcessIsRead) {
  SKIP_WITHOUT_PROCESSES();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child hands its save result back as the exit code. _exit skips destructors, so the value
  // must be on disk from the save alone, without the store being closed.
  if (child == 0) {
    auto store = SqlitePreferenceStore::Open(path_);
    store->SetString("IdleGameScene", "Laboratory 2");
    ::_exit(store->Save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(SqlitePreferenceStore::Open(path_)->GetString("IdleGameScene"), "Laboratory 2");
}

TEST_F(SqliteStore, AnUnopenableFileIsReportedNotCrashed) {
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  // The parent folder doesn't exist, so SQLite can't create the file either.
  auto store = SqlitePreferenceStore::Open((dir_ / "no-such-folder" / "p.db").string());
  // Switched back before the checks, as the setting is global and would otherwise stay off for
  // later tests.
  engine::Log::SetStderrEnabled(true);
  EXPECT_FALSE(store);
  EXPECT_TRUE(log.Contains("cannot open"));
}

TEST(MemoryStore, SaveKeepsWhatWasSet) {
  engine::MemoryPreferenceStore store;
  store.SetString("a", "1");
  EXPECT_TRUE(store.saved().empty());
  store.Save();
  EXPECT_EQ(store.saved().at("a"), "1");
  EXPECT_EQ(store.saveCount(), 1);
}

namespace {
// The defaults differ from the values in the test texts, so a field that was kept can be told from
// one that was read.
struct Record {
  int amount = 7;
  float ratio = 0.5f;
  std::string name = "default";
  std::vector<int> levels;
  void ReadFrom(const engine::json::Json& j) {
    engine::json::Read(j, "amount", amount);
    engine::json::Read(j, "ratio", ratio);
    engine::json::Read(j, "name", name);
    engine::json::Read(j, "levels", levels);
  }
};
}  // namespace

TEST(Json, CompactTextKeepsInsertionOrder) {
  engine::json::Json j;
  // Added against alphabetical order, so a sorted object would give a different text.
  j["zeta"] = 1;
  j["alpha"] = 2.5;
  j["list"] = engine::json::Json::array({1, 2});
  EXPECT_EQ(engine::json::ToText(j), R"({"zeta":1,"alpha":2.5,"list":[1,2]})");
}

TEST(Json, ReadingIsTolerant) {
  Record record;
  auto parsed = engine::json::Parse(R"({"amount":3.0,"ratio":2,"unknown":true,"levels":[1,2.0,"x",3]})");
  ASSERT_TRUE(parsed);
  record.ReadFrom(*parsed);
  EXPECT_EQ(record.amount, 3);      // a real number into a whole field
  EXPECT_FLOAT_EQ(record.ratio, 2);  // a whole number into a real field
  EXPECT_EQ(record.name, "default");  // missing: keeps the default
  EXPECT_EQ(record.levels, (std::vector<int>{1, 2, 3}));  // a text in a number list is skipped

  // A text for a whole number and a number for a text both leave the field as it was, without
  // failing the rest of the read.
  Record wrongKinds;
  wrongKinds.ReadFrom(*engine::json::Parse(R"({"amount":"many","name":5})"));
  EXPECT_EQ(wrongKinds.amount, 7);
  EXPECT_EQ(wrongKinds.name, "default");
}

TEST(Json, InvalidTextIsReported) {
  std::string error;
  // The text stops where a value is due; the parse result is then empty and the reason goes into
  // the optional second argument.
  EXPECT_FALSE(engine::json::Parse("{\"softMoney\":", &error));
  EXPECT_FALSE(error.empty());
}
