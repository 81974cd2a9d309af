// What it costs to advance many running tweens by one frame, and that it allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace {

// Float tweens of plain values, looping forever back and forth.
void BM_AdvanceValueTweens(benchmark::State& state) {
  engine::Engine world;
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  for (float& v : values) {
    tweens.FloatTo([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
  }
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

}  // namespace

