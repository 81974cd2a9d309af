// Start-up of the game: the wall time and peak memory (maximum resident set) of
// `missile-base --headless --frames 1`, each run a fresh process. The first run starts with an empty
// profile folder (a first start); the others find the saves it left (a returning player).
// MB_BENCH_STARTUP_RUNS sets the runs (default 9).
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
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double milliseconds = 0.0;
  double peakMegabytes = 0.0;
  bool ok = false;
};

Run Start(const std::string& profile) {
  std::vector<std::string> args = {MB_GAME_EXECUTABLE, "--headless", "--frames", "1", "--profile", profile};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's log lines would land among the benchmark's table.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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

}  // namespace
