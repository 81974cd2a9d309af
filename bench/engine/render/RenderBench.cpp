// What a frame costs the renderer offscreen (llvmpipe here): many crates of one material, the same
// crates each with its own material colour, and a planet whose single tile changes every frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"

using namespace engine;

namespace {

struct Scene {
  std::unique_ptr<OffscreenContext> context;
  Engine world;
  render::Renderer* renderer = nullptr;

  bool Open(benchmark::State& state) {
    context = OffscreenContext::Create(540, 960);
    if (!context) {
      state.SkipWithError("no offscreen OpenGL ES here");
      return false;
    }
    world.screen().width = 540;
    world.screen().height = 960;
    renderer = &world.Add<render::Renderer>();
    GameObject* camera = world.CreateObject("Camera");
    camera->AddComponent<Camera>()->orthographic = true;
    camera->transform().SetPosition(Vector3(0.0f, 10.0f, -10.0f));
    camera->transform().LookAt(Vector3(0.0f));
    return true;
  }
  ~Scene() { world.Remove<render::Renderer>(); }
  void Frame() {
    world.Frame(1.0f / 60.0f);
    context->ReadPixels();  // waits for the drawing to finish
  }
};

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
  for (auto _ : state) scene.Frame();
  state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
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
  for (auto _ : state) {
    grid->SetExtrusion(tile, grid->Extrusion(tile) > 0.0f ? 0.0f : 1.0f);
    tile = (tile + 1) % grid->TileCount();
    scene.Frame();
  }
  state.counters["tiles"] = grid->TileCount();
  state.counters["rewritten"] = scene.renderer->lastTileRewrites();
}

}  // namespace

BENCHMARK(BM_CratesOfOneMaterial)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CratesEachWithItsOwnColour)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanetWithOneTileChangingEachFrame)->Arg(13)->Arg(22)->Unit(benchmark::kMillisecond);
