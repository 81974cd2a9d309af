// Start-up of the game: the wall time and peak memory (maximum resident set) of
// `missile-base --headless --frames 1`, each run a fresh process. The first run starts with an empty
// profile folder (a first start); the others find the saves it left (a returning player).
// MB_BENCH_STARTUP_RUNS sets the runs (default 9).
//
// Headless throughput: the bot plays ten minutes of game time (36,000 frames, a fixed seed and
// clock) as fast as the machine goes, in a fresh process and profile each round; times_real_time is
// game time over wall time (the median of MB_BENCH_AUTOPLAY_ROUNDS rounds, default 3).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double milliseconds = 0.0;
  double peakMegabytes = 0.0;
  bool ok = false;
};

// Runs the game with the profile folder and the other arguments; its output goes to output (or nowhere).
Run Start(const std::string& profile, const std::vector<std::string>& more = {"--frames", "1"},
          const std::string& output = "/dev/null") {
  std::vector<std::string> args = {MB_GAME_EXECUTABLE, "--headless", "--profile", profile};
  args.insert(args.end(), more.begin(), more.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's log lines would land among the benchmark's table.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_StartupHeadlessOneFrame(benchmark::State& state) {
  const char* runsSetting = std::getenv("MB_BENCH_STARTUP_RUNS");
  const int runs = runsSetting && std::atoi(runsSetting) > 0 ? std::atoi(runsSetting) : 9;
  char folder[] = "/tmp/missile-base-startup-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary profile folder");
    return;
  }
  std::vector<double> times, peaks;
  Run first;
  for (int i = 0; i < runs; ++i) {
    const Run run = Start(folder);
    if (!run.ok) {
      std::filesystem::remove_all(folder);
      state.SkipWithError("the game did not start and stop cleanly");
      return;
    }
    if (i == 0) {
      first = run;
    } else {
      times.push_back(run.milliseconds);
      peaks.push_back(run.peakMegabytes);
    }
  }
  std::filesystem::remove_all(folder);
  const double median = Median(times);
  for (auto _ : state) state.SetIterationTime(median / 1000.0);
  state.counters["runs"] = runs;
  state.counters["startup_ms"] = median;
  state.counters["peak_mb"] = Median(peaks);
  state.counters["first_start_ms"] = first.milliseconds;
  state.counters["first_start_peak_mb"] = first.peakMegabytes;
}
BENCHMARK(BM_StartupHeadlessOneFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The game seconds of the bot's summary line ("autoplay: game time 598.4 s, ..."); 0 without one.
double GameSecondsOf(const std::string& outputFile) {
  std::ifstream file(outputFile);
  std::string line;
  while (std::getline(file, line)) {
    const auto at = line.find("game time ");
    if (at != std::string::npos) return std::atof(line.c_str() + at + 10);
  }
  return 0.0;
}

void BM_AutoplayHeadlessThroughput(benchmark::State& state) {
  const char* roundsSetting = std::getenv("MB_BENCH_AUTOPLAY_ROUNDS");
  const int rounds = roundsSetting && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 3;
  std::vector<double> wall, ratios;
  double gameSeconds = 0.0;
  for (int round = 0; round < rounds; ++round) {
    char folder[] = "/tmp/missile-base-autoplay-XXXXXX";
    if (!mkdtemp(folder)) {
      state.SkipWithError("no temporary profile folder");
      return;
    }
    const std::string output = std::string(folder) + "-summary.txt";
    const Run run = Start(folder, {"--autoplay", "--frames", "36000", "--seed", "7", "--clock-start", "1700000000"},
                          output);
    gameSeconds = GameSecondsOf(output);
    std::filesystem::remove_all(folder);
    std::filesystem::remove(output);
    if (!run.ok || gameSeconds <= 0.0) {
      state.SkipWithError("the bot's run did not finish with its summary");
      return;
    }
    wall.push_back(run.milliseconds / 1000.0);
    ratios.push_back(gameSeconds / (run.milliseconds / 1000.0));
  }
  for (auto _ : state) state.SetIterationTime(Median(wall));
  state.counters["rounds"] = rounds;
  state.counters["game_seconds"] = gameSeconds;
  state.counters["times_real_time"] = Median(ratios);
  state.counters["slowest_times_real_time"] = *std::min_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_AutoplayHeadlessThroughput)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
