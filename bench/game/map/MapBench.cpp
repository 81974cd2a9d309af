// What a frame of the map scene costs: the game's own work (CPU, no drawing) while aiming and
// during the strike, and the whole frame drawn offscreen at 1280 x 720 (llvmpipe here), with its
// draw calls. Goal: 60 frames a second with all the machine's threads, 30 with two
// (LP_NUM_THREADS=2 taskset -c 0,1).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/map/MapWorld.hpp"
#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Renderer.hpp"

namespace {

using map_bench::MapWorld;

bool IsIn(const MapWorld& world, const char* state) {
  const game::GlobalMapGame* game = world.Game();
  return game && game->gameStateMachine && game->gameStateMachine->activeState() &&
         game->gameStateMachine->activeState()->name == state;
}

// From a fresh visit to the moment the rocket lands on the target city (not drawn, so that no
// drawing is still queued when the timed frames begin).
bool OpenAndStrike(MapWorld& world, engine::render::Renderer* renderer) {
  if (renderer) renderer->active = false;
  const bool landed = world.OpenAndAim() && world.player.DragAimOnto(map_bench::kTargetCity) && [&] {
    world.Game()->Attack();
    return world.player.StepUntil([&] { return IsIn(world, game::GlobalMapGame::TargetReachedState); }, 600);
  }();
  if (renderer) renderer->active = true;
  return landed;
}

struct Drawing {
  std::unique_ptr<engine::OffscreenContext> context;
  engine::render::Renderer* renderer = nullptr;

  bool Open(MapWorld& world, benchmark::State& state) {
    context = engine::OffscreenContext::Create(1280, 720);
    if (!context) {
      state.SkipWithError("no offscreen OpenGL ES here");
      return false;
    }
    world.engine.screen().width = 1280;
    world.engine.screen().height = 720;
    renderer = &world.engine.Add<engine::render::Renderer>();
    return true;
  }
  void Close(MapWorld& world) { world.engine.Remove<engine::render::Renderer>(); }
};

void Report(benchmark::State& state, const MapWorld& world, const Drawing* drawing) {
  state.counters["components"] = static_cast<double>(world.engine.ComponentCount());
  if (!drawing || !drawing->renderer) return;
  state.counters["draw_calls"] = drawing->renderer->stats().drawCalls;
  state.counters["triangles"] = drawing->renderer->stats().triangles;
}

constexpr int kWarmFrames = 5;

void Frame(MapWorld& world, Drawing* drawing) {
  world.engine.Frame(map_bench::kFrame);
  if (drawing) glFinish();  // the drawing itself, not only handing it over
}

void WhileAiming(benchmark::State& state, bool draw) {
  engine::Log::SetStderrEnabled(false);
  MapWorld world;
  Drawing drawing;
  if (!world.Prepare() || (draw && !drawing.Open(world, state))) return;
  if (drawing.renderer) drawing.renderer->active = false;
  if (!world.OpenAndAim()) {
    state.SkipWithError("the map never got to aiming");
    return;
  }
  if (drawing.renderer) drawing.renderer->active = true;
  // The first drawn frames have the driver compile its shader variants: not a steady frame.
  for (int i = 0; i < kWarmFrames; ++i) Frame(world, draw ? &drawing : nullptr);
  bench_support::FrameAllocations allocations;
  for (auto _ : state) allocations.Frame([&] { Frame(world, draw ? &drawing : nullptr); });
  allocations.Report(state);
  Report(state, world, draw ? &drawing : nullptr);
  if (draw) drawing.Close(world);
}

// Frames from the landing to the result panel: projectiles, bouncing tiles, the impact's burst.
void DuringTheStrike(benchmark::State& state, bool draw) {
  engine::Log::SetStderrEnabled(false);
  MapWorld world;
  Drawing drawing;
  if (!world.Prepare() || (draw && !drawing.Open(world, state))) return;
  // A first strike, drawn to its result untimed, has the driver compile its shader variants.
  const bool warm = OpenAndStrike(world, drawing.renderer) && world.player.StepUntil([&] {
    if (drawing.renderer) glFinish();
    return IsIn(world, game::GlobalMapGame::ShowResultState);
  }, 600) && OpenAndStrike(world, drawing.renderer);
  if (!warm) {
    state.SkipWithError("the strike never came");
    return;
  }
  if (draw) Frame(world, &drawing);
  // Only the strike's own frames count: a new visit between strikes (paused) allocates freely.
  bench_support::FrameAllocations allocations;
  for (auto _ : state) {
    allocations.Frame([&] { Frame(world, draw ? &drawing : nullptr); });
    if (IsIn(world, game::GlobalMapGame::ShowResultState)) {
      state.PauseTiming();
      Report(state, world, draw ? &drawing : nullptr);
      if (!OpenAndStrike(world, drawing.renderer)) state.SkipWithError("the strike never came");
      if (draw) Frame(world, &drawing);  // a new visit's first drawn frame builds the planet's mesh
      state.ResumeTiming();
    }
  }
  allocations.Report(state);
  Report(state, world, draw ? &drawing : nullptr);
  if (draw) drawing.Close(world);
}

void BM_MapFrameWhileAiming(benchmark::State& state) { WhileAiming(state, false); }
void BM_MapFrameDuringTheStrike(benchmark::State& state) { DuringTheStrike(state, false); }
void BM_MapRender1280x720WhileAiming(benchmark::State& state) { WhileAiming(state, true); }
void BM_MapRender1280x720DuringTheStrike(benchmark::State& state) { DuringTheStrike(state, true); }

}  // namespace

BENCHMARK(BM_MapFrameWhileAiming)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrameDuringTheStrike)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapRender1280x720WhileAiming)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapRender1280x720DuringTheStrike)->Unit(benchmark::kMillisecond);
