// Any bytes as preferences.db: the store always opens, and after one save the next start opens a
// sound database that holds what was saved.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/SqlitePreferenceStore.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "tests/engine/storage/PreferenceDatabaseFixture.hpp"

namespace {
std::string folder;

// A memory-backed folder where there is one: every iteration writes and syncs files.
void MakeFolder() {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/mb-fuzz-prefs-XXXXXX";
  if (!::mkdtemp(pattern.data())) fuzzing::Broken("a scratch folder can be made", pattern);
  folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

void Clear() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (folder.empty()) MakeFolder();
  Clear();
  const std::string path = folder + "/preferences.db";
  engine::testing_fixtures::WriteBytes(path, fuzzing::Text(data, size));
  {
    auto store = engine::SqlitePreferenceStore::Open(path);
    if (!store) fuzzing::Broken("any file opens as a store");
    if (store->readOnly()) fuzzing::Broken("a writable folder gives a writable store");
    store->SetString("IdleGameScene", "Laboratory 1");
    if (!store->Save()) fuzzing::Broken("the opened store saves");
  }
  auto again = engine::SqlitePreferenceStore::Open(path);
  if (!again) fuzzing::Broken("the next start opens the store");
  if (again->GetString("IdleGameScene") != "Laboratory 1") fuzzing::Broken("the next start reads what was saved");
  if (std::filesystem::exists(path + ".damaged.2")) fuzzing::Broken("the next start finds a sound database");
  return 0;
}
