// Building the tile sphere, finding the tile at a position (against a brute-force scan of every
// centre), and the same builds by a peer library run in node (bench/peers), at 1,692, 10,242 and
// 40,962 tiles.
//
// The peer comparison is interleaved: for each of several rounds and each size, the peer builds in
// a node process of its own (its median of a few builds after a warm-up), our build runs in a fresh
// process of its own (hexsphere-build-once: its first, cold build), and our build runs here (warm,
// median of many). The counters give the medians over the rounds and times_faster = peer / ours,
// and for the fresh processes also the lowest ratio of any one round, the slowest fresh build and
// the peer's fastest round.
// MB_BENCH_NO_PEERS=1 skips the peer; MB_BENCH_PEER_ROUNDS sets the rounds (default 3).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/hexgrid/HexSphere.hpp"

namespace {

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(13)->Arg(32)->Arg(64); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// A fresh sphere each time: its memory is new to it.
void BM_HexSphereBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::HexSphere sphere(n);
    benchmark::DoNotOptimize(&sphere.Corners(sphere.TileCount() - 1)[0]);
  }
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
}
BENCHMARK(BM_HexSphereBuild)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The same sphere built again, as a planet rebuilt in place: its memory is reused.
void BM_HexSphereRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::HexSphere sphere(n);
  for (auto _ : state) {
    sphere.Build(n);
    benchmark::DoNotOptimize(&sphere.Corners(sphere.TileCount() - 1)[0]);
  }
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
}
BENCHMARK(BM_HexSphereRebuild)->Apply(Sizes)->Unit(benchmark::kMillisecond);

std::vector<engine::Vector3> RandomDirections(size_t count) {
  engine::Random random(99);
  std::vector<engine::Vector3> directions(count);
  for (auto& d : directions) d = random.OnUnitSphere();
  return directions;
}

int ScanNearest(std::span<const engine::Vector3> centres, const engine::Vector3& d) {
  int best = 0;
  float bestDot = glm::dot(centres[0], d);
  for (size_t t = 1; t < centres.size(); ++t) {
    const float dot = glm::dot(centres[t], d);
    if (dot > bestDot) {
      bestDot = dot;
      best = static_cast<int>(t);
    }
  }
  return best;
}

void BM_NearestTile(benchmark::State& state) {
  const engine::HexSphere sphere(static_cast<int>(state.range(0)));
  sphere.PrepareLookup();
  const auto directions = RandomDirections(4096);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sphere.NearestTile(directions[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  state.counters["tiles"] = sphere.TileCount();
}
BENCHMARK(BM_NearestTile)->Apply(Sizes);

// The lookup against its baseline, the centre with the largest dot product found by looking at
// every one, in alternating rounds over the same directions (a slow spell of the machine falls on
// both): times_faster = scan / ours, from the medians of the rounds, and the lowest ratio of any one
// round. The time shown is ours.
void BM_NearestTileAgainstScan(benchmark::State& state) {
  const engine::HexSphere sphere(static_cast<int>(state.range(0)));
  sphere.PrepareLookup();
  const auto directions = RandomDirections(4096);
  const auto centres = sphere.centres();
  const size_t scanCount = sphere.TileCount() > 10000 ? 256 : 2048;
  std::vector<double> ours, scan;
  long checksum = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < 16; ++pass) {
      for (const auto& d : directions) checksum += sphere.NearestTile(d);
    }
    const double oursNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / (16.0 * 4096.0);
    start = std::chrono::steady_clock::now();
    for (size_t k = 0; k < scanCount; ++k) checksum -= ScanNearest(centres, directions[k]);
    const double scanNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(scanCount);
    ours.push_back(oursNs);
    scan.push_back(scanNs);
    state.SetIterationTime(oursNs * 1e-9);
  }
  benchmark::DoNotOptimize(checksum);
  const double oursMedian = Median(ours), scanMedian = Median(scan);
  double worstRound = scan[0] / ours[0];
  for (size_t r = 1; r < ours.size(); ++r) worstRound = std::min(worstRound, scan[r] / ours[r]);
  state.counters["tiles"] = sphere.TileCount();
  state.counters["times_faster_worst_round"] = worstRound;
  state.counters["ours_ns"] = oursMedian;
  state.counters["scan_ns"] = scanMedian;
  state.counters["times_faster"] = oursMedian > 0.0 ? scanMedian / oursMedian : 0.0;
}
BENCHMARK(BM_NearestTileAgainstScan)->Arg(13)->Arg(64)->UseManualTime()->Iterations(15);

// Making the direction-to-tile table (once per sphere size, at the first lookup).
void BM_NearestTileTable(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const engine::HexSphere sphere(n);
    sphere.PrepareLookup();
    benchmark::DoNotOptimize(sphere.NearestTile({0.0f, 1.0f, 0.0f}));
  }
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
}
BENCHMARK(BM_NearestTileTable)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The grid component's world question: a placed, turned and scaled planet.
void BM_TileAtWorldPosition(benchmark::State& state) {
  engine::Engine world;
  auto* object = world.CreateObject("Planet");
  object->transform().SetPosition({10.0f, -4.0f, 30.0f});
  object->transform().SetRotation(engine::math::Euler(20.0f, 40.0f, 0.0f));
  object->transform().SetLocalScale(engine::Vector3(300.0f));
  auto* grid = object->AddComponent<engine::HexGrid>();
  grid->divisions = static_cast<int>(state.range(0));
  grid->Build();
  auto positions = RandomDirections(4096);
  for (auto& p : positions) p = object->transform().position() + p * 150.0f;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(grid->TileAt(positions[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_TileAtWorldPosition)->Arg(13)->Arg(64);

// Runs a command and parses the one JSON object it prints; a discarded value when it fails.
nlohmann::json RunForJson(const std::string& command, std::string& error) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    error = "cannot start " + command;
    return nlohmann::json::value_t::discarded;
  }
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pclose(pipe) != 0) {
    error = "failed: " + command;
    return nlohmann::json::value_t::discarded;
  }
  auto parsed = nlohmann::json::parse(output, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) error = "no JSON from " + command;
  return parsed;
}

double OurMedianMilliseconds(int n, int runs) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    engine::HexSphere sphere(n);
    benchmark::DoNotOptimize(&sphere.Corners(0)[0]);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return Median(times);
}

struct PeerComparison {
  std::vector<double> peer, ours, oursFreshProcess;
};

// Every size, round after round, each measurement in turn: a slow spell of the machine falls on
// all of them alike.
const PeerComparison* Comparisons(std::string& error) {
  static PeerComparison results[3];
  static std::string failure;
  static bool done = false;
  if (!done) {
    done = true;
    if (std::getenv("MB_BENCH_NO_PEERS")) {
      failure = "peers turned off (MB_BENCH_NO_PEERS)";
    } else {
      const char* roundsSetting = std::getenv("MB_BENCH_PEER_ROUNDS");
      const int rounds = roundsSetting && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 3;
      const int sizes[3] = {13, 32, 64};
      for (int round = 0; round < rounds && failure.empty(); ++round) {
        for (int s = 0; s < 3 && failure.empty(); ++s) {
          const int n = sizes[s];
          const int peerRuns = n >= 64 ? 3 : n >= 32 ? 5 : 11;
          const auto peer = RunForJson(std::string("\"") + MB_PEERS_DIR + "/run-peers.sh\" hexasphere-build.js " +
                                           std::to_string(n) + " " + std::to_string(peerRuns),
                                       failure);
          if (!failure.empty()) break;
          const auto fresh = RunForJson(std::string("\"") + MB_BUILD_ONCE + "\" " + std::to_string(n), failure);
          if (!failure.empty()) break;
          results[s].peer.push_back(peer.value("medianMs", 0.0));
          results[s].oursFreshProcess.push_back(fresh.value("firstMs", 0.0));
          results[s].ours.push_back(OurMedianMilliseconds(n, 15));
        }
      }
    }
  }
  error = failure;
  return failure.empty() ? results : nullptr;
}

// Reports the peer's median build as this benchmark's time, with ours and the ratios as counters.
void BM_PeerHexasphereBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string error;
  const PeerComparison* all = Comparisons(error);
  if (!all) {
    state.SkipWithError(error.c_str());
    return;
  }
  const PeerComparison& c = all[n == 13 ? 0 : n == 32 ? 1 : 2];
  const double peer = Median(c.peer), ours = Median(c.ours), fresh = Median(c.oursFreshProcess);
  for (auto _ : state) state.SetIterationTime(peer / 1000.0);
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
  state.counters["rounds"] = static_cast<double>(c.peer.size());
  state.counters["peer_ms"] = peer;
  state.counters["ours_ms"] = ours;
  state.counters["ours_fresh_process_ms"] = fresh;
  state.counters["times_faster"] = peer / ours;
  state.counters["times_faster_fresh_process"] = peer / fresh;
  double worstRound = c.peer[0] / c.oursFreshProcess[0];
  for (size_t r = 1; r < c.peer.size(); ++r) worstRound = std::min(worstRound, c.peer[r] / c.oursFreshProcess[r]);
  state.counters["times_faster_fresh_process_worst_round"] = worstRound;
  state.counters["ours_fresh_process_slowest_ms"] = *std::max_element(c.oursFreshProcess.begin(), c.oursFreshProcess.end());
  state.counters["peer_fastest_ms"] = *std::min_element(c.peer.begin(), c.peer.end());
}
BENCHMARK(BM_PeerHexasphereBuild)->Apply(Sizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
