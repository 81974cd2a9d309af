// The game's planet alone: a drawn frame at 1280×720 (its own 1,692 tiles, and the same maps on 40,962
// tiles), and the strike area, each reporting heap allocations per frame or per strike.
//
// For two cores: taskset -c 0,1 env LP_NUM_THREADS=2 build-rel/bench/game/map/bench_game_map
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/AllocationCounter.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Renderer.hpp"
#include "game/map/PlanetMaker.hpp"

using namespace engine;

namespace {

// The planet at the origin with the game's maps, of `divisions`, and a camera looking at it.
game::PlanetMaker& MakePlanet(Engine& world, int divisions) {
  GameObject* cameraObject = world.CreateObject("Camera");
  cameraObject->AddComponent<Camera>();
  cameraObject->transform().SetPosition(Vector3(0.0f, 0.0f, -2.5f * game::kPlanetScale));
  GameObject* object = world.CreateObject("Planet");
  game::PlanetMaker& maker = game::AddPlanet(*object);
  object->GetComponent<HexGrid>()->divisions = divisions;
  maker.InitializeGrid(false);
  return maker;
}

void BM_GamePlanetFrameAt1280x720(benchmark::State& state) {
  auto context = OffscreenContext::Create(1280, 720);
  if (!context) {
    state.SkipWithError("no offscreen OpenGL ES here");
    return;
  }
  Engine world;
  world.screen().width = 1280;
  world.screen().height = 720;
  auto& renderer = world.Add<render::Renderer>();
  game::PlanetMaker& maker = MakePlanet(world, static_cast<int>(state.range(0)));
  Transform& planet = maker.transform();
  const auto frame = [&] {
    planet.Rotate(Vector3(0.0f, 0.5f, 0.0f));
    world.Frame(1.0f / 60.0f);
    glFinish();  // the drawing itself, not only handing it over
  };
  for (int i = 0; i < 3; ++i) frame();
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) frame();
  bench_support::ReportAllocationsPerIteration(state, before);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  state.counters["tiles"] = maker.hexa->TileCount();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  world.Remove<render::Renderer>();
}
BENCHMARK(BM_GamePlanetFrameAt1280x720)->Arg(13)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh rocket's strike (radius 26 world units: about a dozen tiles of the game's planet) at
// random points of the planet.
void BM_StrikeArea(benchmark::State& state) {
  Engine world;
  game::PlanetMaker& maker = MakePlanet(world, static_cast<int>(state.range(0)));
  const HexGrid& grid = *maker.hexa;
  Random random(7);
  std::vector<Vector3> strikes(256);
  for (auto& s : strikes) s = grid.ExtrudedPosition(grid.TileAt(random.OnUnitSphere() * 150.0f));
  size_t i = 0, found = 0;
  const auto strike = [&] {
    maker.SelectTarget(strikes[i]);
    maker.CalculateTargets(26.0f, strikes[i]);
    found += maker.targets.size();
    i = (i + 1) & 255;
  };
  for (int k = 0; k < 256; ++k) strike();
  found = 0;
  const long long before = bench_support::AllocationCount();
  for (auto _ : state) strike();
  const long long allocations = bench_support::AllocationCount() - before;
  state.counters["allocations_per_strike"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["tiles_found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["tiles"] = grid.TileCount();
}
BENCHMARK(BM_StrikeArea)->Arg(13)->Arg(64);

}  // namespace
