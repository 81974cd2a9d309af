// Draws the map scene offscreen at four moments of a visit played through injected input: aiming
// at a city, the rocket's flight, the strike and the result panel.
//
//   map-pictures OUTPUT_FOLDER [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/game/map/MapWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"

namespace {

bool Picture(map_bench::MapWorld& world, engine::OffscreenContext& context, engine::render::Renderer& renderer,
             const std::string& path) {
  renderer.active = true;
  world.engine.Frame(map_bench::kFrame);
  renderer.active = false;
  const bool written = engine::render::SavePng(path, context.ReadPixels());
  if (written) std::printf("wrote %s\n", path.c_str());
  return written;
}

bool IsIn(const game::GlobalMapGame* game, const char* state) {
  return game && game->gameStateMachine->activeState() && game->gameStateMachine->activeState()->name == state;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map-pictures OUTPUT_FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int width = argc > 3 ? std::atoi(argv[2]) : 540;
  const int height = argc > 3 ? std::atoi(argv[3]) : 960;
  engine::Log::SetStderrEnabled(false);
  map_bench::MapWorld world;
  std::string error;
  auto context = engine::OffscreenContext::Create(width, height, &error);
  if (!context || !world.Prepare()) {
    std::fprintf(stderr, "map-pictures: %s\n", context ? "the designer data can't be loaded" : error.c_str());
    return 1;
  }
  world.engine.screen().width = width;
  world.engine.screen().height = height;
  auto& renderer = world.engine.Add<engine::render::Renderer>();
  renderer.active = false;
  if (!world.OpenAndAim() || !world.player.DragAimOnto(map_bench::kTargetCity)) {
    std::fprintf(stderr, "map-pictures: could not aim at city %d\n", map_bench::kTargetCity);
    return 1;
  }
  world.player.Step(40);  // the aim grows, the bubbles settle
  bool ok = Picture(world, *context, renderer, folder + "/map-aiming.png");

  game::GlobalMapGame* game = world.Game();
  world.player.Tap(*game->UIView->globalMapGameScreen->attack);
  world.player.Step(150);  // camera rise, hand-over, half the flight
  ok = Picture(world, *context, renderer, folder + "/map-flight.png") && ok;

  world.player.StepUntil([&] { return IsIn(world.Game(), game::GlobalMapGame::TargetReachedState); }, 600);
  world.player.Step(50);  // projectiles on their way, the first tiles bouncing
  ok = Picture(world, *context, renderer, folder + "/map-strike.png") && ok;

  world.player.StepUntil([&] { return IsIn(world.Game(), game::GlobalMapGame::ShowResultState); }, 900);
  world.player.Step(30);
  ok = Picture(world, *context, renderer, folder + "/map-result.png") && ok;
  world.engine.Remove<engine::render::Renderer>();
  return ok ? 0 : 1;
}
