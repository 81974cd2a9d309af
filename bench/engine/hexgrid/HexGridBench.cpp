// Building the tile sphere, finding the tile at a position, and the same builds by a peer library
// run in node (bench/peers), at 1,692, 10,242 and 40,962 tiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/hexgrid/HexSphere.hpp"

namespace {

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(13)->Arg(32)->Arg(64); }

void BM_HexSphereBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::HexSphere sphere(n);
    benchmark::DoNotOptimize(sphere.Corners(sphere.TileCount() - 1).data());
  }
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
}
BENCHMARK(BM_HexSphereBuild)->Apply(Sizes)->Unit(benchmark::kMillisecond);

std::vector<engine::Vector3> RandomDirections(size_t count) {
  engine::Random random(99);
  std::vector<engine::Vector3> directions(count);
  for (auto& d : directions) d = random.OnUnitSphere();
  return directions;
}

void BM_NearestTile(benchmark::State& state) {
  const engine::HexSphere sphere(static_cast<int>(state.range(0)));
  const auto directions = RandomDirections(4096);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sphere.NearestTile(directions[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_NearestTile)->Apply(Sizes);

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

// The peer's median build times by division count, from one node run; empty when it cannot run.
const std::map<int, double>& PeerMedians(std::string& error) {
  static std::map<int, double> medians;
  static std::string failure;
  static bool asked = false;
  if (!asked) {
    asked = true;
    if (std::getenv("MB_BENCH_NO_PEERS")) {
      failure = "peers turned off (MB_BENCH_NO_PEERS)";
    } else {
      const std::string command = std::string("\"") + MB_PEERS_DIR + "/run-peers.sh\" 13 32 64";
      std::string output;
      if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        if (pclose(pipe) != 0) failure = "peer run failed: " + command;
      } else {
        failure = "cannot start " + command;
      }
      if (failure.empty()) {
        const auto parsed = nlohmann::json::parse(output, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
          failure = "peer output is not JSON";
        } else {
          for (const auto& [key, value] : parsed.items()) medians[std::atoi(key.c_str())] = value.value("medianMs", 0.0);
        }
      }
    }
  }
  error = failure;
  return medians;
}

double OurMedianMilliseconds(int n, int runs) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    engine::HexSphere sphere(n);
    benchmark::DoNotOptimize(sphere.Corners(0).data());
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Reports the peer's median build as this benchmark's time, with ours and the ratio as counters.
void BM_PeerHexasphereBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string error;
  const auto& medians = PeerMedians(error);
  const auto found = medians.find(n);
  if (!error.empty() || found == medians.end()) {
    state.SkipWithError(error.empty() ? "no peer time for this size" : error.c_str());
    return;
  }
  const double ours = OurMedianMilliseconds(n, 15);
  for (auto _ : state) state.SetIterationTime(found->second / 1000.0);
  state.counters["tiles"] = engine::HexSphere::TileCountFor(n);
  state.counters["peer_ms"] = found->second;
  state.counters["ours_ms"] = ours;
  state.counters["times_faster"] = found->second / ours;
}
BENCHMARK(BM_PeerHexasphereBuild)->Apply(Sizes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
