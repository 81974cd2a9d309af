// What it costs to advance many running tweens by one frame, and that it allocates nothing; and
// the same 10,000-tween update against a peer tweening library on node (bench/peers), interleaved
// over several rounds (MB_BENCH_PEER_ROUNDS, default 3; MB_BENCH_NO_PEERS=1 skips it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace {

// Float tweens of plain values from 1 to 2 over a second, looping forever back and forth.
void AddValueTweens(engine::TweenManager& tweens, std::vector<float>& values) {
  for (float& v : values) {
    v = 1.0f;
    tweens.FloatTo([&v] { return v; }, [&v](float x) { v = x; }, 2.0f, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
}

void BM_AdvanceValueTweens(benchmark::State& state) {
  engine::Engine world;
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  AddValueTweens(tweens, values);
  tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
  bench_support::ReportAllocationsPerIteration(state, before);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_AdvanceValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Transform tweens with targets (each checks its object is alive): position, scale and punch.
void BM_AdvanceTransformTweens(benchmark::State& state) {
  engine::Engine world;
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = world.CreateObject("item")->transform();
    switch (i % 3) {
      case 0:
        tweens.LocalPositionTo(t, {1.0f, 2.0f, 3.0f}, 1.5f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      case 1:
        tweens.ScaleTo(t, 2.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        break;
      default:
        tweens.PunchScale(t, engine::Vector3(0.2f), 1.0f, 8, 0.5f).SetLoops(-1);
        break;
    }
  }
  world.Frame(1.0f / 60.0f);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  bench_support::ReportAllocationsPerIteration(state, before);
}
BENCHMARK(BM_AdvanceTransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Our update of 10,000 value tweens: the median of many frames, microseconds.
double OurUpdateMicroseconds(int count, int frames) {
  engine::Engine world;
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  AddValueTweens(tweens, values);
  for (int i = 0; i < 120; ++i) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
  std::vector<double> times;
  times.reserve(static_cast<size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(values.data());
  return Median(times);
}

// The peer's update in a node process of its own, then ours here, round after round.
void BM_PeerTweenUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  if (std::getenv("MB_BENCH_NO_PEERS")) {
    state.SkipWithError("peers turned off (MB_BENCH_NO_PEERS)");
    return;
  }
  const char* roundsSetting = std::getenv("MB_BENCH_PEER_ROUNDS");
  const int rounds = roundsSetting && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 3;
  std::vector<double> peer, ours;
  for (int round = 0; round < rounds; ++round) {
    const std::string command =
        std::string("\"") + MB_PEERS_DIR + "/run-peers.sh\" tween-update.js " + std::to_string(count) + " 2000";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("cannot start the peer");
      return;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const auto parsed = nlohmann::json::parse(output, nullptr, false);
    if (pclose(pipe) != 0 || parsed.is_discarded() || !parsed.is_object()) {
      state.SkipWithError(("peer run failed: " + command).c_str());
      return;
    }
    peer.push_back(parsed.value("medianUs", 0.0));
    ours.push_back(OurUpdateMicroseconds(count, 2000));
  }
  const double peerUs = Median(peer), oursUs = Median(ours);
  for (auto _ : state) state.SetIterationTime(peerUs / 1e6);
  state.counters["tweens"] = count;
  state.counters["rounds"] = rounds;
  state.counters["peer_us"] = peerUs;
  state.counters["ours_us"] = oursUs;
  state.counters["times_faster"] = peerUs / oursUs;
}
BENCHMARK(BM_PeerTweenUpdate)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace
