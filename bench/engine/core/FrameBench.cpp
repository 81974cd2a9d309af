// What one frame costs when nothing changes, and that it allocates nothing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.hpp"

namespace {

std::atomic<long long> gAllocations{0};

class Spinner : public engine::Component {
 protected:
  void Update(float dt) override { transform().Rotate({0.0f, 90.0f * dt, 0.0f}); }
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine world;
  world.Frame(1.0f / 60.0f);
  const long long before = gAllocations.load();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithComponents(benchmark::State& state) {
  engine::Engine world;
  for (int i = 0; i < state.range(0); ++i) world.CreateObject("spinner")->AddComponent<Spinner>();
  world.Frame(1.0f / 60.0f);
  const long long before = gAllocations.load();
  for (auto _ : state) world.Frame(1.0f / 60.0f);
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000);

}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
