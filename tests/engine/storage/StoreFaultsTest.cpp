// The profile's store on storage that fails under it: a folder or mount the game may not write,
// and a disk that fills up. Progress saved before is never lost, the store says how it is, and a
// failed save is tried again by the next one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "tests/support/TestSupport.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/engine/storage/PreferenceDatabaseFixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class QuietLog {
 public:
  QuietLog() { Log::SetStderrEnabled(false); }
  ~QuietLog() { Log::SetStderrEnabled(true); }
  LogCapture capture;
};

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A small tmpfs of its own (root only); empty when none can be mounted here.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, const char* options) : path_(folder + "/disk") {
    fs::create_directories(path_);
    mounted_ = testing_support::MountTmpfs(path_, options);
  }
  ~SmallDisk() {
    if (mounted_) testing_support::Unmount(path_);
  }
  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }
  bool MakeReadOnly() { return testing_support::RemountReadOnly(path_); }

 private:
  std::string path_;
  bool mounted_ = false;
};

// Saves the records, the last of them in a process that dies without closing the database: its
// write-ahead journal stays beside the file, holding that save.
void SaveThenDie(const std::string& db) {
  {
    auto store = SqlitePreferenceStore::Open(db);
    ASSERT_TRUE(store);
    store->SetString("userData", "first");
    store->SetString("rocketData", "kept");
    ASSERT_TRUE(store->Save());
  }
  const pid_t child = ::fork();
  if (child == 0) {
    auto store = SqlitePreferenceStore::Open(db);
    store->SetString("userData", "last");
    ::_exit(store->Save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

enum class ReadOnlyKind { Folder, Mount };

class ReadOnlyProfile : public ::testing::TestWithParam<ReadOnlyKind> {};

TEST_P(ReadOnlyProfile, LoadsTheSavesWritesNothingBesideThemAndSaysProgressIsNotKept) {
  SKIP_WITHOUT_PROCESSES();  // the last save is made by a process that dies
  testing_support::TempFile temp("unused");
  std::string folder = temp.folder();
  SmallDisk disk(temp.folder(), "size=1m");
  if (GetParam() == ReadOnlyKind::Mount) {
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (needs root, and a C library with mount)";
    folder = disk.path();
  }
  const std::string db = folder + "/preferences.db";
  SaveThenDie(db);
  const std::set<std::string> before = Names(folder);
  const bool unwritable =
      GetParam() == ReadOnlyKind::Mount ? disk.MakeReadOnly() : testing_fixtures::MakeUnwritable(folder, true);
  if (!unwritable) GTEST_SKIP() << "this file system can't make the folder unwritable";
  QuietLog log;
  auto store = SqlitePreferenceStore::Open(db);
  const std::set<std::string> after = Names(folder);
  if (GetParam() == ReadOnlyKind::Folder) testing_fixtures::MakeUnwritable(folder, false);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->health(), StoreHealth::ReadOnly);
  EXPECT_EQ(store->GetString("rocketData"), "kept");
  EXPECT_EQ(store->GetString("userData"), "last") << "the save the journal holds counts too";
  EXPECT_EQ(after, before) << "no lock, journal or shared-memory file was made";
  EXPECT_TRUE(log.capture.Contains("read-only: they load, but progress can't be kept"));
  store->SetString("userData", "changed");
  EXPECT_FALSE(store->Save());
  EXPECT_STREQ(StoreHealthMessage(store->health()), "storage is read-only: progress won't be kept");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyProfile, ::testing::Values(ReadOnlyKind::Folder, ReadOnlyKind::Mount),
                         [](const auto& info) { return info.param == ReadOnlyKind::Folder ? "Folder" : "Mount"; });

// Fills the disk to its last byte with one file.
bool Fill(const std::string& path) {
  std::ofstream filler(path, std::ios::binary);
  const std::string block(4096, 'x');
  for (int i = 0; i < 100000 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
  }
  for (int i = 0; i < 4096 && filler.write("x", 1); ++i) filler.flush();
  return true;
}

TEST(FullDisk, ASaveThatFindsNoRoomIsTriedAgainLoggedOnceAMinuteAndLosesNothing) {
  testing_support::TempFile temp("unused");
  SmallDisk disk(temp.folder(), "size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (needs root, and a C library with mount)";
  const std::string db = disk.path() + "/preferences.db";
  QuietLog log;
  double now = 1000.0;
  {
    auto store = SqlitePreferenceStore::Open(db);
    ASSERT_TRUE(store);
    store->clock = [&now] { return now; };
    // Many saves keep the journal small: it goes back into the file after each one.
    for (int i = 0; i < 200; ++i) {
      store->SetString("userData", "launch " + std::to_string(i) + std::string(2000, 'u'));
      ASSERT_TRUE(store->Save()) << i;
    }
    std::error_code none;
    EXPECT_LE(fs::file_size(db + "-wal", none), 64u * 1024) << "the journal stays small";
    EXPECT_EQ(store->health(), StoreHealth::Fine);

    ASSERT_TRUE(Fill(disk.path() + "/filler"));
    store->SetString("rocketData", std::string(64 * 1024, 'r'));
    for (int frame = 0; frame < 100; ++frame) {
      EXPECT_FALSE(store->Save());
      now += 0.5;  // fifty seconds of tries, two a second
    }
    EXPECT_EQ(store->health(), StoreHealth::Full);
    EXPECT_STREQ(StoreHealthMessage(store->health()), "storage is full: progress can't be saved");
    EXPECT_EQ(log.capture.Count("save failed"), 1u) << "one line per kind of failure a minute";
    now += 11.0;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.capture.Count("save failed"), 2u);

    fs::remove(disk.path() + "/filler");
    EXPECT_TRUE(store->Save()) << "the failed save is written by the next one";
    EXPECT_EQ(store->health(), StoreHealth::Fine);
  }
  auto reopened = SqlitePreferenceStore::Open(db);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetString("userData").substr(0, 10), "launch 199");
  EXPECT_EQ(reopened->GetString("rocketData").size(), 64u * 1024);
}

TEST(FullDisk, WhatWasSavedBeforeTheDiskFilledStaysReadable) {
  testing_support::TempFile temp("unused");
  SmallDisk disk(temp.folder(), "size=256k");
  if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here (needs root, and a C library with mount)";
  const std::string db = disk.path() + "/preferences.db";
  QuietLog log;
  {
    auto store = SqlitePreferenceStore::Open(db);
    store->SetString("userData", "saved");
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(Fill(disk.path() + "/filler"));
    store->SetString("userData", std::string(100 * 1024, 'n'));
    EXPECT_FALSE(store->Save());
  }  // the game ends with the disk still full
  auto reopened = SqlitePreferenceStore::Open(db);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetString("userData"), "saved");
}

}  // namespace
}  // namespace engine
