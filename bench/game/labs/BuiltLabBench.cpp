// A late-game lab with every lot bought: one frame of it (its oil pumps, arms and belts running),
// and opening the lab scene, which assembles every building from the saves and the configuration.
// No frame should allocate ("allocations_max_frame" is the most any one frame made); a frame in
// which nothing is made, set moving or destroyed is also counted apart as a steady frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/EveryLotBought.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/DistributePlace.hpp"
#include "game/lab/ProductPlace.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLateLab = "Laboratory 3";

// An engine with the designer data and a profile in which every lot of every lab is bought.
std::unique_ptr<engine::Engine> BuiltWorld(std::string& error) {
  auto world = std::make_unique<engine::Engine>();
  auto& store = world->Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<game::content::DesignerData>();
  if (!game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) return nullptr;
  game::UserData user(store, "userData", data->config);
  user.softMoney = 100000;
  user.rocketLevel = 7;
  user.rocketLaunchesAmount = 5;
  for (const auto& lab : data->layouts) game::MarkEveryLotBought(user, lab);
  user.Save();
  world->Set<game::content::DesignerData>(std::move(data));
  game::content::RegisterScenes(*world);
  return world;
}

// The allocations of the frames in which nothing was made and nothing set moving.
class SteadyFrames {
 public:
  // finish runs after each frame, inside the count (a drawn frame's glFinish).
  explicit SteadyFrames(engine::Engine& world, void (*finish)() = nullptr)
      : world_(world), tweens_(engine::TweenManager::Of(world)), finish_(finish) {}
  void Frame() {
    const size_t components = world_.ComponentCount();
    const std::uint64_t moves = tweens_.CreatedCount();  // one tween ending as another starts counts too
    const long long at = bench_support::AllocationCount();
    allocations_.Frame([&] {
      world_.Frame(kFrame);
      if (finish_) finish_();
    });
    if (world_.ComponentCount() == components && tweens_.CreatedCount() == moves) {
      ++frames_;
      steadyAllocations_ += bench_support::AllocationCount() - at;
    }
  }
  void Report(benchmark::State& state) const {
    allocations_.Report(state);
    state.counters["steady_frames"] = benchmark::Counter(static_cast<double>(frames_));
    state.counters["allocations_per_steady_frame"] =
        benchmark::Counter(frames_ ? static_cast<double>(steadyAllocations_) / static_cast<double>(frames_) : 0.0);
  }

 private:
  engine::Engine& world_;
  engine::TweenManager& tweens_;
  void (*finish_)();
  bench_support::FrameAllocations allocations_;
  long long frames_ = 0, steadyAllocations_ = 0;
};

void BM_BuiltLateLabFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  std::string error;
  auto world = BuiltWorld(error);
  if (!world || !world->LoadSceneNow(kLateLab)) {
    state.SkipWithError(error.empty() ? "no lab" : error.c_str());
    return;
  }
  for (int i = 0; i < 1800; ++i) world->Frame(kFrame);  // pumps full, arms in their rhythm, containers grown

  SteadyFrames steady(*world);
  for (auto _ : state) steady.Frame();
  steady.Report(state);
  int arms = 0;
  for (const auto& object : world->activeScene().objects())
    arms += object->GetComponent<game::AutomatizationItem>() ? 1 : 0;
  state.counters["arms"] = benchmark::Counter(static_cast<double>(arms));
  state.counters["components"] = benchmark::Counter(static_cast<double>(world->ComponentCount()));
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BuiltLateLabFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Empties every station of every building, so that the pumps, factories and arms keep working.
void EmptyStations(engine::Engine& world) {
  for (const auto& object : world.activeScene().objects()) {
    for (auto* slot : object->GetComponents<game::ProductPlace>()) {
      if (game::Product* product = slot->product.Get()) {
        engine::Destroy(&product->gameObject());
        slot->product.Reset();
      }
    }
  }
  for (const auto& object : world.activeScene().objects()) {
    if (auto* input = object->GetComponent<game::ConsumePlace>()) input->CheckEmptyPlaces();
    if (auto* output = object->GetComponent<game::DistributePlace>()) output->CheckEmptyPlaces();
  }
}

// The same lab while its arms work: every two seconds of play the stations are emptied (outside the
// timing), so products keep riding the belts.
void BM_BuiltLateLabFrameArmsWorking(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  std::string error;
  auto world = BuiltWorld(error);
  if (!world || !world->LoadSceneNow(kLateLab)) {
    state.SkipWithError(error.empty() ? "no lab" : error.c_str());
    return;
  }
  for (int i = 0; i < 600; ++i) world->Frame(kFrame);
  long long frames = 0;
  long long onBelts = 0;
  SteadyFrames steady(*world);
  for (auto _ : state) {
    if (++frames % 120 == 0) {  // emptying the stations (untimed, uncounted) is not the lab's own work
      state.PauseTiming();
      EmptyStations(*world);
      world->Frame(kFrame);
      state.ResumeTiming();
    }
    steady.Frame();
    if (frames % 60 == 0) {
      for (const auto& object : world->activeScene().objects()) {
        if (auto* arm = object->GetComponent<game::AutomatizationItem>()) onBelts += arm->amountInPath;
      }
    }
  }
  steady.Report(state);
  state.counters["products_under_way_per_second"] =
      benchmark::Counter(static_cast<double>(onBelts) / std::max(1.0, static_cast<double>(frames) / 60.0));
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BuiltLateLabFrameArmsWorking)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same lab drawn as a phone shows it (390 x 844, shadows and all) by the software renderer:
// its frames per second (the logic frame included) and the allocations of its steady frames.
void BM_BuiltLateLabDrawnFrame390x844(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  std::string error;
  auto context = engine::OffscreenContext::Create(390, 844, &error);
  auto world = context ? BuiltWorld(error) : nullptr;
  if (!context || !world) {
    state.SkipWithError(error.empty() ? "no offscreen OpenGL ES here" : error.c_str());
    return;
  }
  world->screen().width = 390;
  world->screen().height = 844;
  auto& renderer = world->Add<engine::render::Renderer>();
  if (!world->LoadSceneNow(kLateLab)) {
    state.SkipWithError("no lab");
    return;
  }
  for (int i = 0; i < 600; ++i) world->Frame(kFrame);  // shaders compiled, meshes up, containers grown
  glFinish();
  SteadyFrames steady(*world, [] { glFinish(); });  // the drawing itself, not only handing it over
  for (auto _ : state) steady.Frame();
  steady.Report(state);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  world->Remove<engine::render::Renderer>();
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_BuiltLateLabDrawnFrame390x844)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_OpenBuiltLab(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  std::string error;
  auto world = BuiltWorld(error);
  if (!world) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    world->LoadSceneNow(kLateLab);
    world->Frame(kFrame);  // the lab's set-up runs on its first frame
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_OpenBuiltLab)->Unit(benchmark::kMillisecond);

}  // namespace
