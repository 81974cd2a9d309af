// Draws each key moment of the screens offscreen, reached as a player reaches it (see
// game/content/ScreenMoments.hpp), one PNG per moment: FOLDER/screens-<moment>.png.
//
//   screen-pictures OUTPUT_FOLDER [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/render/Image.hpp"
#include "game/content/ScreenMoments.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: screen-pictures OUTPUT_FOLDER [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int width = argc > 3 ? std::atoi(argv[2]) : 390;
  const int height = argc > 3 ? std::atoi(argv[3]) : 844;
  engine::Log::SetStderrEnabled(false);
  bool ok = true;
  for (const auto& moment : game::content::ScreenMoments()) {
    game::content::ScreenMomentWorld world(MB_ASSETS_DIR, width, height,
                                           [] { return engine::render::IconSheet::MeasureShapes(); });
    std::string error;
    if (!world.Reach(moment.moment, error)) {
      std::fprintf(stderr, "screen-pictures: %s: %s\n", moment.name, error.c_str());
      ok = false;
      continue;
    }
    engine::PictureOptions options;
    options.width = width;
    options.height = height;
    options.frames = 2;
    const auto picture = engine::RenderPicture(world.engine(), options);
    const std::string path = folder + "/screens-" + moment.name + ".png";
    if (!picture || !engine::render::SavePng(path, *picture)) {
      std::fprintf(stderr, "screen-pictures: %s can't be drawn or written\n", path.c_str());
      ok = false;
      continue;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return ok ? 0 : 1;
}
