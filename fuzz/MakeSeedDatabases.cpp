// Writes the seed databases of the preference database fuzz target into the given folder: the
// same small databases the storage tests build.
#include <cstdio>
#include <string>

#include "engine/storage/SqlitePreferenceStore.hpp"
#include "tests/engine/storage/PreferenceDatabaseFixture.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  using namespace engine::testing_fixtures;
  const std::string folder = argv[1];
  Rows rows = ManyRows(40);
  rows.emplace_back(
      "userData", R"({"softMoney":42,"stackLevel":2,"rocketLevel":1,"producePlacesData":[],"rocketLaunchesAmount":4})");
  rows.emplace_back("IdleGameScene", "Laboratory 1");
  WriteDatabase(folder + "/records.db", rows);
  WriteDatabase(folder + "/damaged-page.db", rows);
  DamagePageHolding(folder + "/damaged-page.db", "value-key-020");
  WriteForeignDatabase(folder + "/foreign.db");
  WriteDatabase(folder + "/empty.db", {});
  return 0;
}
