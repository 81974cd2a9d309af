// Draws every lab as a player sees it on a phone: at a first start (a fresh profile) and fully
// built (every lot bought, every rocket enlargement), the worker in the middle of the yard.
//
//   lab-pictures OUTPUT_FOLDER [WIDTH HEIGHT]
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/render/Image.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/SceneNames.hpp"
#include "game/data/EveryLotBought.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"

namespace {

// Lower-cases every character and turns spaces into hyphens, so "Laboratory 3" gives
// "laboratory-3" for the picture's file name.
std::string Slug(const std::string& name) {
  std::string slug;
  // The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
  // non-ASCII byte can be.
  for (char c : name) slug += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return slug;
}

// Each call builds its own engine and in-memory store, so no picture inherits progress from the
// one before. False means that the data, the scene, the rendering or the saving failed.
bool Picture(const game::LabLayout& layout, bool built, int width, int height, const std::string& path) {
  engine::Engine world;
  world.screen().width = width;
  world.screen().height = height;
  auto& store = world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<game::content::DesignerData>();
  std::string error;
  if (!game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) {
    std::fprintf(stderr, "lab-pictures: %s\n", error.c_str());
    return false;
  }
  if (built) {
    // The profile has to be saved before the scene loads, since this local object is gone by then
    // and only the store carries it over. It also reads data->config, so it must come before data
    // is moved into the world.
    game::UserData user(store, "userData", data->config);
    user.rocketLevel = 7;
    user.rocketLaunchesAmount = 3;
    game::MarkEveryLotBought(user, layout);
    user.Save();
  }
  world.Set<game::content::DesignerData>(std::move(data));
  game::content::RegisterScenes(world);
  if (!world.LoadSceneNow(layout.sceneName)) return false;
  // The lab's set-up runs on its first frame, so one frame goes by before the worker is looked up
  // and moved.
  world.Frame(1.0f / 60.0f);
  if (built) {
    // The worker stands among the buildings, in the middle of the yard.
    for (const auto& object : world.activeScene().objects()) {
      if (auto* worker = object->GetComponent<game::Character>()) {
        // The shift is a fifth of the yard's depth towards negative z: a yardSize.y of 10 puts the
        // worker 2 units from the centre.
        worker->transform().SetPosition(layout.yardCentre + engine::Vector3(0.0f, 0.0f, -layout.yardSize.y * 0.2f));
      }
    }
  }
  engine::PictureOptions options;
  options.width = width;
  options.height = height;
  options.frames = built ? 300 : 120;
  auto picture = engine::RenderPicture(world, options);
  if (!picture || !engine::render::SavePng(path, *picture)) return false;
  std::printf("wrote %s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lab-pictures OUTPUT_FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string folder = argv[1];
  // The size counts only as a pair: with WIDTH alone, argc is 3 and both values keep their
  // defaults.
  const int width = argc > 3 ? std::atoi(argv[2]) : 390;
  const int height = argc > 3 ? std::atoi(argv[3]) : 844;
  engine::Log::SetStderrEnabled(false);
  // This copy only supplies the list of labs; Picture loads another for each world, which takes
  // ownership of it.
  game::content::DesignerData shipped;
  std::string error;
  if (!game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, error)) {
    std::fprintf(stderr, "lab-pictures: %s\n", error.c_str());
    return 1;
  }
  bool ok = true;
  for (const auto& layout : shipped.layouts) {
    const std::string slug = Slug(layout.sceneName);
    // Picture stands to the left of &&, so a failed picture doesn't stop the later ones from being
    // drawn.
    ok = Picture(layout, false, width, height, folder + "/" + slug + "-first-start.png") && ok;
    ok = Picture(layout, true, width, height, folder + "/" + slug + "-built.png") && ok;
  }
  return ok ? 0 : 1;
}
