// A damaged, foreign or write-protected preference database: nothing readable is lost, the file
// is kept aside and never written over, and the next start has a working store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/engine/storage/PreferenceDatabaseFixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace testing_fixtures;

const std::string kUserData =
    R"({"softMoney":42,"stackLevel":2,"rocketLevel":1,"producePlacesData":[],"rocketLaunchesAmount":4})";

// Keeps expected complaints off stderr while it lives and captures them for the checks. The
// destructor switches stderr on whatever it was before, so two of these shouldn't be nested.
class QuietLog {
 public:
  QuietLog() { Log::SetStderrEnabled(false); }
  ~QuietLog() { Log::SetStderrEnabled(true); }
  LogCapture capture;
};

TEST(DamagedPreferenceStore, ADamagedPageLosesOnlyItsRowsAndTheFileIsKeptAside) {
  testing_support::TempFile db("preferences.db");
  // The rows run from key-000 to key-299 and userData is added last, so there is something to lose
  // on either side of the damage in the middle.
  Rows rows = ManyRows(300);
  rows.emplace_back("userData", kUserData);
  WriteDatabase(db.path(), rows);
  ASSERT_TRUE(DamagePageHolding(db.path(), "value-key-150"));
  // Read after the damage and before Open, which puts a new database in this place.
  const std::string damagedBytes = ReadBytes(db.path());

  QuietLog log;
  auto store = SqlitePreferenceStore::Open(db.path());
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->readOnly());
  // Rows on both sides of the bad page survive, and so does the record saved after them.
  EXPECT_EQ(store->GetString("userData"), kUserData);
  EXPECT_TRUE(store->HasKey("key-000"));
  EXPECT_TRUE(store->HasKey("key-299"));
  EXPECT_FALSE(store->HasKey("key-150"));
  int kept = 0;
  // A row counts only if its value is unchanged, so one that came back garbled is treated as lost.
  for (const auto& [key, value] : rows) kept += store->GetString(key) == value ? 1 : 0;
  EXPECT_GT(kept, 300 - 50);  // one page holds a few dozen of these rows

  // The damaged file is kept as it was, beside a sound database.
  const std::string aside = db.path() + ".damaged.1";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadBytes(aside), damagedBytes);
  EXPECT_TRUE(log.capture.Contains(aside));
  EXPECT_TRUE(log.capture.Contains("damaged"));

  store->SetString("IdleGameScene", "Laboratory 1");
  ASSERT_TRUE(store->Save());
  // Closes the store, so the next Open reads what was really saved.
  store.reset();
  LogCapture reopening;
  auto again = SqlitePreferenceStore::Open(db.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetString("userData"), kUserData);
  EXPECT_EQ(again->GetString("IdleGameScene"), "Laboratory 1");
  // The second start finds a sound file, which shows that the first one replaced the database and
  // didn't just work around the damage.
  EXPECT_FALSE(reopening.Contains("damaged"));
}

// One way to make a file that can't be used as a store; `make` writes it at the given path.
struct UnloadableCase {
  const char* name;
  void (*make)(const std::string& path);
};

void Garbage(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 500; ++i) bytes += "not a database, just noise ";
  WriteBytes(path, bytes);
}

void Truncated(const std::string& path) {
  WriteDatabase(path, ManyRows(300));
  // The first half keeps the header, so the file still looks like a database but lacks pages it
  // refers to.
  const std::string bytes = ReadBytes(path);
  WriteBytes(path, bytes.substr(0, bytes.size() / 2));
}

void Foreign(const std::string& path) { WriteForeignDatabase(path); }

// A header that asks for a newer writer: SQLite opens it read-only, so nothing would be saved again.
void NewerWriteFormat(const std::string& path) {
  WriteDatabase(path, {{"userData", kUserData}});
  std::string bytes = ReadBytes(path);
  // Byte 18 of the header is the write version. SQLite writes versions up to 2, so 3 leaves the
  // file readable but not writable.
  bytes[18] = 3;
  WriteBytes(path, bytes);
}

// A trigger would quietly undo every save.
void SaveUndoingTrigger(const std::string& path) {
  WriteDatabase(path, {{"userData", kUserData}});
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The row written above stays, since the trigger fires at inserts made from now on. It then
  // empties the table, the new row included.
  sqlite3_exec(db, "CREATE TRIGGER forget AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END", nullptr, nullptr,
               nullptr);
  sqlite3_close(db);
}

void OtherColumns(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // The table has the expected name but other columns, so finding `prefs` isn't enough to accept
  // the file.
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

class UnloadablePreferenceFile : public ::testing::TestWithParam<UnloadableCase> {};

TEST_P(UnloadablePreferenceFile, IsKeptAsideAndTheNextStartHasAWorkingStore) {
  testing_support::TempFile db("preferences.db");
  GetParam().make(db.path());
  // Taken before the first Open, to compare with the file kept aside.
  const std::string original = ReadBytes(db.path());
  {
    // The block closes the store and ends the capture before the second start.
    QuietLog log;
    auto store = SqlitePreferenceStore::Open(db.path());
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->readOnly());
    EXPECT_TRUE(log.capture.Contains("kept the file as"));
    store->SetString("userData", kUserData);
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(ReadBytes(db.path() + ".damaged.1"), original);
  LogCapture log;
  auto store = SqlitePreferenceStore::Open(db.path());
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetString("userData"), kUserData);
  // Nothing at all is logged at the second start, so the replacement is an ordinary database.
  EXPECT_TRUE(log.Lines().empty());
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores,
// so they have no spaces.
INSTANTIATE_TEST_SUITE_P(Files, UnloadablePreferenceFile,
                         ::testing::Values(UnloadableCase{"Garbage", Garbage}, UnloadableCase{"Truncated", Truncated},
                                           UnloadableCase{"ForeignDatabase", Foreign},
                                           UnloadableCase{"OtherColumns", OtherColumns},
                                           UnloadableCase{"NewerWriteFormat", NewerWriteFormat},
                                           UnloadableCase{"SaveUndoingTrigger", SaveUndoingTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedPreferenceStore, EachDamagedFileGetsItsOwnPlaceAside) {
  testing_support::TempFile db("preferences.db");
  QuietLog log;
  for (int round = 1; round <= 2; ++round) {
    // Writes over the working database that the round before left. As .damaged.1 is taken by then,
    // the second file has to go to .damaged.2.
    Garbage(db.path());
    ASSERT_TRUE(SqlitePreferenceStore::Open(db.path()));
  }
  EXPECT_TRUE(fs::exists(db.path() + ".damaged.1"));
  EXPECT_TRUE(fs::exists(db.path() + ".damaged.2"));
}

TEST(DamagedPreferenceStore, AReadOnlyDatabaseLoadsForReadingAndSaysProgressCantBeKept) {
  testing_support::TempFile db("preferences.db");
  {
    auto written = SqlitePreferenceStore::Open(db.path());  // as the game leaves it: WAL mode
    written->SetString("userData", kUserData);
    ASSERT_TRUE(written->Save());
  }
  // Some systems or users can write regardless of permissions, and then there is nothing to test.
  if (!MakeUnwritable(db.path(), true)) GTEST_SKIP() << "this file system can't make a file unwritable";
  {
    QuietLog log;
    auto store = SqlitePreferenceStore::Open(db.path());
    // Made writable again before any check can leave the test early. The store was opened while
    // the file was protected and must stay read-only.
    MakeUnwritable(db.path(), false);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->GetString("userData"), kUserData);
    EXPECT_TRUE(log.capture.Contains("progress can't be kept"));
    store->SetString("userData", "changed");
    EXPECT_FALSE(store->Save());
  }
  // A file that can be read isn't damaged, so it stays in place, and the value refused by Save
  // isn't in it.
  EXPECT_FALSE(fs::exists(db.path() + ".damaged.1"));
  EXPECT_EQ(SqlitePreferenceStore::Open(db.path())->GetString("userData"), kUserData);
}

}  // namespace
}  // namespace engine
