// Draws the moments between play offscreen, for the docs: the start-up splash, the lab's opening
// wipe halfway, the rocket's lift-off, an advertisement over the map, the strike's coins in flight
// and the markers at the map's rim.
//
//   moment-pictures OUTPUT_FOLDER [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/AdOverlayView.hpp"
#include "bench/game/map/MapWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/LiftOff.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/services/Max.hpp"

namespace {

// The size and folder shared by all the moments. Take is const and makes a new world each time, so
// the shots depend on one another only through what their callbacks capture.
struct Shot {
  int width, height;
  std::string folder;

  // Runs the scene's set-up on a fresh world with a renderer, steps it until `ready`, then draws
  // one frame into name.png.
  bool Take(const std::string& name, const std::function<bool(map_bench::MapWorld&)>& setUp,
            const std::function<bool(map_bench::MapWorld&)>& ready, int maxFrames) const {
    map_bench::MapWorld world;
    std::string error;
    auto context = engine::OffscreenContext::Create(width, height, &error);
    if (!context || !world.Prepare()) {
      std::fprintf(stderr, "moment-pictures: %s\n", context ? "no designer data" : error.c_str());
      return false;
    }
    world.engine.screen().width = width;
    world.engine.screen().height = height;
    auto& renderer = world.engine.Add<engine::render::Renderer>();
    // The renderer stays inactive through the set-up and the wait, so those frames advance the
    // game without being drawn.
    renderer.active = false;
    app::AttachAdOverlayView(world.engine);
    if (!setUp(world)) {
      std::fprintf(stderr, "moment-pictures: %s could not be set up\n", name.c_str());
      return false;
    }
    // The condition is polled while the world steps, which lets a caller pass one that counts its
    // own calls as well as one that looks at the game.
    if (!world.player.StepUntil([&] { return ready(world); }, maxFrames)) {
      std::fprintf(stderr, "moment-pictures: %s never came\n", name.c_str());
      return false;
    }
    renderer.active = true;
    // Both frames are drawn and both advance the game, so the picture shows the moment two steps
    // (about 33 ms) after ready first held.
    world.engine.Frame(map_bench::kFrame);
    world.engine.Frame(map_bench::kFrame);
    const std::string path = folder + "/" + name + ".png";
    const bool written = engine::render::SavePng(path, context->ReadPixels());
    if (written) std::printf("wrote %s\n", path.c_str());
    // The renderer goes while the OpenGL context is still alive: context is declared after world,
    // so at the end of the scope it is destroyed first.
    world.engine.Remove<engine::render::Renderer>();
    return written;
  }
};

// The local services as the game starts them, ads that the player closes.
void AddServices(engine::Engine& engine) {
  // This and the social network get /dev/null as their path, so whatever they write there is
  // dropped.
  engine.Set<engine::services::Analytics>(std::make_unique<engine::services::LocalAnalytics>("/dev/null"));
  engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>());
  engine.Set<engine::services::SocialNetwork>(std::make_unique<engine::services::LocalSocialNetwork>("/dev/null"));
  engine::services::LocalAdNetworkSettings ads;
  // An ad left open stays over the map during the frames that the overlay shot waits before its
  // picture.
  ads.closeWhenDone = false;
  engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>(ads));
  engine.Add<engine::services::AdOverlay>(engine);
}

// Finds the first lab component in the active scene, or null when there is none. The scene owns
// the result, so look it up again after each scene load.
game::Game* Lab(engine::Engine& engine) {
  for (const auto& object : engine.activeScene().objects()) {
    if (auto* lab = object->GetComponent<game::Game>()) return lab;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: moment-pictures OUTPUT_FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  engine::Log::SetStderrEnabled(false);
  const Shot shot{argc > 3 ? std::atoi(argv[2]) : 390, argc > 3 ? std::atoi(argv[3]) : 844, argv[1]};
  // Counts the polls of the ready conditions that capture it by reference. It must go back to 0
  // before each shot that uses it: the splash leaves it at 21, and the wipe would then be ready
  // after 8 polls instead of 29.
  int frame = 0;
  bool ok = true;

  // Unlike &&, the &= always evaluates its right side, so the remaining shots are still taken
  // after one fails.
  ok &= shot.Take(
      "moment-splash",
      [](map_bench::MapWorld& w) {
        AddServices(w.engine);
        return w.engine.LoadSceneNow("Startup");
      },
      [&frame](map_bench::MapWorld&) { return ++frame > 20; }, 100);

  frame = 0;
  ok &= shot.Take(
      "moment-wipe-halfway", [](map_bench::MapWorld& w) { return w.engine.LoadSceneNow("Laboratory 1"); },
      [&frame](map_bench::MapWorld&) { return ++frame >= 29; }, 100);

  frame = 0;
  ok &= shot.Take(
      "moment-lift-off",
      [](map_bench::MapWorld& w) {
        // A lab whose rocket stands: its lot bought.
        if (!w.engine.LoadSceneNow("Laboratory 1")) return false;
        // The lab is set up on its first frames, so the steps come before its user data is
        // touched.
        w.player.Step(2);
        game::Game* lab = Lab(w.engine);
        if (!lab) return false;
        // Lots that are already bought stay bought; only the one with the id "Rocket" is added.
        for (auto& place : lab->userData->producePlacesData) place.isBought = place.isBought || place.id == "Rocket";
        lab->userData->Save();
        // Loading the scene a second time builds the lab from the profile just saved, now with the
        // rocket's lot in it.
        if (!w.engine.LoadSceneNow("Laboratory 1")) return false;
        w.player.Step(90);  // past the opening wipe
        // The earlier pointer belonged to the scene that has been replaced, so the lab is looked
        // up afresh. Each further link down to the lift-off is checked for null, and a gap
        // anywhere makes the set-up fail.
        lab = Lab(w.engine);
        game::RocketConstructor* rocket = lab && lab->factory() ? lab->factory()->RocketConstructor() : nullptr;
        game::LiftOff* liftOff = rocket && rocket->launcher ? rocket->launcher->liftOff.Get() : nullptr;
        if (!liftOff) return false;
        // The animation starts at the very end of the set-up, so the 66 polls that follow measure
        // its progress: about 1.1 seconds at 60 frames a second.
        liftOff->Play(nullptr);
        return true;
      },
      [&frame](map_bench::MapWorld&) { return ++frame >= 66; }, 200);

  frame = 0;
  ok &= shot.Take(
      "moment-ad-overlay",
      [](map_bench::MapWorld& w) {
        AddServices(w.engine);
        auto* max = w.engine.CreateObject("Max")->AddComponent<game::Max>();
        w.player.Step(90);  // the ad network starts and loads
        if (!w.OpenAndAim()) return false;
        max->ShowRewardedAd([] {}, game::GlobalMapGame::kDoubleRewardPlacement);
        // Checked without a step in between, so the shot is given up unless the request has
        // already brought the overlay up.
        return w.engine.Get<engine::services::AdOverlay>()->showing();
      },
      [&frame](map_bench::MapWorld&) { return ++frame >= 100; }, 200);

  // No counter to reset here: ready looks at the game itself and waits for two coins in the air,
  // for at most 900 frames, or 15 seconds of play.
  ok &= shot.Take(
      "moment-coins",
      [](map_bench::MapWorld& w) {
        if (!w.OpenAndAim() || !w.player.DragAimOnto(map_bench::kTargetCity)) return false;
        w.player.Step(20);
        // The strike is started by tapping the attack button, as a player would, and not by
        // calling the game directly.
        w.player.Tap(*w.Game()->UIView->globalMapGameScreen->attack);
        return true;
      },
      [](map_bench::MapWorld& w) { return w.Game()->coinFlight && w.Game()->coinFlight->coinsInFlight() >= 2; }, 900);

  frame = 0;
  ok &= shot.Take(
      "moment-rim-markers", [](map_bench::MapWorld& w) { return w.OpenAndAim(); },
      [&frame](map_bench::MapWorld&) { return ++frame >= 30; }, 100);
  // The exit code is 0 only when every shot was written.
  return ok ? 0 : 1;
}
