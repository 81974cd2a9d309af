// What one frame costs when nothing changes, and that it allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"

namespace {

// Turns its object about y by 90 per second, 1.5 in a frame of 1/60, so every measured frame has a
// transform change to make.
class Spinner : public engine::Component {
 protected:
  void Update(float dt) override { transform().Rotate({0.0f, 90.0f * dt, 0.0f}); }
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine world;
  // One frame runs before the count is read, keeping first-frame allocations out of the result.
  world.Frame(1.0f / 60.0f);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  bench_support::ReportAllocationsPerIteration(state, before);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithComponents(benchmark::State& state) {
  engine::Engine world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
  // Creating the objects and their first frame must both precede the count, or setup would be
  // reported as a per-iteration cost.
  world.Frame(1.0f / 60.0f);
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  bench_support::ReportAllocationsPerIteration(state, before);
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

}  // namespace

