// What one frame of a busy lab costs: four buildings producing, three deposits being mined, the
// worker walking with a stack of twenty and fifty loose products on the ground (the "Busy Lab"
// scene). No frame should allocate: "allocations_max_frame" is the most any one frame made; a
// frame in which nothing is made, set moving or destroyed is also counted apart as a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/BusyLab.hpp"
#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/lab/Character.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_BusyLabFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::Engine world;
  world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<game::content::DesignerData>();
  std::string error;
  if (!game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  world.Set<game::content::DesignerData>(std::move(data));
  game::content::RegisterScenes(world);
  app::RegisterBusyLab(world);
  if (!world.LoadSceneNow(app::kBusyLabScene)) {
    state.SkipWithError("no busy lab");
    return;
  }
  for (int i = 0; i < 1800; ++i) world.Frame(kFrame);  // every building and deposit in its rhythm, containers grown

  long long steadyFrames = 0, steadyAllocations = 0;
  auto& tweens = engine::TweenManager::Of(world);
  bench_support::FrameAllocations allocations;
  for (auto _ : state) {
    const size_t components = world.ComponentCount();
    const auto& objects = world.activeScene().objects();
    const size_t roots = objects.size();
    const engine::GameObject* newest = objects.empty() ? nullptr : objects.back().get();
    const std::uint64_t moves = tweens.CreatedCount();
    const long long at = bench_support::AllocationCount();
    allocations.Frame([&] { world.Frame(kFrame); });
    // Nothing made or destroyed (a new object comes last), and nothing set moving (a tween is an
    // object too).
    if (world.ComponentCount() == components && objects.size() == roots &&
        (objects.empty() ? nullptr : objects.back().get()) == newest && tweens.CreatedCount() == moves) {
      ++steadyFrames;
      steadyAllocations += bench_support::AllocationCount() - at;
    }
  }
  allocations.Report(state);
  state.counters["steady_frames"] = benchmark::Counter(static_cast<double>(steadyFrames));
  state.counters["allocations_per_steady_frame"] = benchmark::Counter(
      steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0);
  int carried = 0;  // the circle keeps clear of the stations: the stack stays whole
  for (const auto& object : world.activeScene().objects()) {
    if (auto* worker = object->GetComponent<game::Character>(); worker && worker->productsData) {
      carried = std::max(carried, worker->productsData->currentCarryAmount);
    }
  }
  state.counters["stack"] = benchmark::Counter(static_cast<double>(carried));
  state.counters["components"] = benchmark::Counter(static_cast<double>(world.ComponentCount()));
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BusyLabFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
