/*
 * Runs the built game through the shell, waits for its end and returns its exit status with
 * everything it printed; two readers then fetch what the run left in its profile. Both readers
 * return an empty result when there is nothing to open.
 */
#pragma once
// Running the game as a player starts it: its command line, its profile folder, its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/storage/SqlitePreferenceStore.hpp"

namespace testing_support {

namespace fs = std::filesystem;

struct GameRun {
  // Stays -1 when the pipe can't be opened or the shell doesn't exit normally.
  int status = -1;
  std::string output;  // stdout and stderr
};

inline GameRun RunGame(const std::string& arguments) {
  GameRun run;
  // The shell splits this line, so callers must quote values that contain spaces.
  const std::string command = std::string(MB_GAME_EXECUTABLE) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::map<std::string, std::string> Saves(const fs::path& profile) {
  std::map<std::string, std::string> saves;
  auto store = engine::SqlitePreferenceStore::Open((profile / "preferences.db").string());
  if (!store) return saves;
  for (const std::string& key : store->Keys()) saves[key] = store->GetString(key);
  return saves;
}

}  // namespace testing_support
