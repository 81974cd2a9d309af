// What a drawn frame costs offscreen (llvmpipe here): many crates of one material, the same crates
// each with its own material colour, a planet whose single tile changes every frame, a big planet
// turning at 1280×720, and the engine's demo scene. Every one reports allocations_per_frame (heap
// allocations of the steady frames: the game's and the engine's, not the GL driver's) and the
// frames per second its wall time gives.
//
// For two cores: taskset -c 0,1 env LP_NUM_THREADS=2 build-rel/bench/engine/render/bench_engine_render
#include <benchmark/benchmark.h>

#include <memory>

#include "app/EngineDemo.hpp"
#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Renderer.hpp"

using namespace engine;

namespace {

struct Scene {
  std::unique_ptr<OffscreenContext> context;
  Engine world;
  render::Renderer* renderer = nullptr;

  bool Open(benchmark::State& state, int width = 540, int height = 960, bool camera = true) {
    context = OffscreenContext::Create(width, height);
    if (!context) {
      state.SkipWithError("no offscreen OpenGL ES here");
      return false;
    }
    world.screen().width = width;
    world.screen().height = height;
    renderer = &world.Add<render::Renderer>();
    if (camera) {
      GameObject* object = world.CreateObject("Camera");
      object->AddComponent<Camera>()->orthographic = true;
      object->transform().SetPosition(Vector3(0.0f, 10.0f, -10.0f));
      object->transform().LookAt(Vector3(0.0f));
    }
    return true;
  }
  ~Scene() {
    if (renderer) world.Remove<render::Renderer>();
  }
  void Frame() {
    world.Frame(1.0f / 60.0f);
    glFinish();  // the drawing itself, not only handing it over
  }
};

// Frame counters: draw calls and triangles of the last frame, frames per second of wall time,
// and the heap allocations per frame since `before`.
void Report(benchmark::State& state, const Scene& scene, long long before) {
  bench_support::ReportAllocationsPerIteration(state, before);
  state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
  state.counters["triangles"] = scene.renderer->stats().triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Three steps to warm up, then the timed ones, then the counters.
template <class Step>
void RunSteps(benchmark::State& state, const Scene& scene, const Step& step) {
  for (int i = 0; i < 3; ++i) step();
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) step();
  Report(state, scene, before);
}

void Crates(benchmark::State& state, bool sharedMaterial) {
  Scene scene;
  if (!scene.Open(state)) return;
  auto shared = std::make_shared<Material>("Crate", Color(0.8f, 0.6f, 0.3f, 1.0f));
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* crate = scene.world.CreateObject("Crate");
    crate->transform().SetPosition(Vector3(float(i % 20) * 0.4f - 4.0f, 0.0f, float(i / 20) * 0.4f - 4.0f));
    crate->transform().SetLocalScale(Vector3(0.3f));
    auto material =
        sharedMaterial ? shared : std::make_shared<Material>("Crate", Color(float(i % 7) / 7.0f, 0.5f, 0.3f, 1.0f));
    crate->AddComponent<MeshRenderer>(MeshShape::Box, material);
  }
  RunSteps(state, scene, [&] { scene.Frame(); });
  state.counters["state_changes"] = scene.renderer->stats().stateChanges;
}

void BM_CratesOfOneMaterial(benchmark::State& state) { Crates(state, true); }
void BM_CratesEachWithItsOwnColour(benchmark::State& state) { Crates(state, false); }

void BM_PlanetWithOneTileChangingEachFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Open(state)) return;
  GameObject* planet = scene.world.CreateObject("Planet");
  planet->transform().SetLocalScale(Vector3(8.0f));
  auto* grid = planet->AddComponent<HexGrid>();
  grid->divisions = static_cast<int>(state.range(0));
  grid->Build();
  scene.Frame();
  int tile = 0;
  const auto step = [&] {
    grid->SetExtrusion(tile, grid->Extrusion(tile) > 0.0f ? 0.0f : 1.0f);
    tile = (tile + 1) % grid->TileCount();
    scene.Frame();
  };
  RunSteps(state, scene, step);
  state.counters["tiles"] = grid->TileCount();
  state.counters["rewritten"] = scene.renderer->lastTileRewrites();
}

// The big planet at 1280×720 in perspective, a third of its tiles raised to one of three heights,
// turning a little every frame.
void BM_TurningPlanetAt1280x720(benchmark::State& state) {
  Scene scene;
  if (!scene.Open(state, 1280, 720, false)) return;
  GameObject* cameraObject = scene.world.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, -500.0f));
  GameObject* planet = scene.world.CreateObject("Planet");
  planet->transform().SetLocalScale(Vector3(400.0f));
  auto* grid = planet->AddComponent<HexGrid>();
  grid->divisions = static_cast<int>(state.range(0));
  grid->Build();
  for (int tile = 0; tile < grid->TileCount(); tile += 3) grid->SetExtrusion(tile, float(tile % 4) / 3.0f);
  const auto step = [&] {
    planet->transform().Rotate(Vector3(0.0f, 0.5f, 0.0f));
    scene.Frame();
  };
  RunSteps(state, scene, step);
  state.counters["tiles"] = grid->TileCount();
}

// The engine's demo scene: crates, a walker, particles, a label, a button and a small planet.
void BM_EngineDemoFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.Open(state, 540, 960, false)) return;
  app::RegisterEngineDemo(scene.world);
  if (!scene.world.LoadSceneNow(app::kEngineDemoScene)) {
    state.SkipWithError("no demo scene");
    return;
  }
  // Warm: particles at their steady count, glyphs in the atlas, lists grown.
  for (int i = 0; i < 240; ++i) scene.Frame();
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) scene.Frame();
  Report(state, scene, before);
}

}  // namespace

BENCHMARK(BM_CratesOfOneMaterial)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CratesEachWithItsOwnColour)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanetWithOneTileChangingEachFrame)->Arg(13)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurningPlanetAt1280x720)->Arg(13)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
