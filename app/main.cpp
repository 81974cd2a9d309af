#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/HeadlessRunner.hpp"
#include "engine/platform/Profile.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "game/content/Scenes.hpp"

namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 600;

int Run(const app::Options& options) {
  const std::string profile = options.profile.empty() ? engine::DefaultProfileDirectory() : options.profile;
  if (!engine::EnsureDirectory(profile)) {
    engine::Log::Error("cannot create the profile folder " + profile);
    return 1;
  }
  engine::Log::OpenFile(profile + "/missile-base.log");

  engine::Engine engine(options.seed);
  std::unique_ptr<engine::PreferenceStore> store = engine::SqlitePreferenceStore::Open(profile + "/preferences.db");
  if (!store) {
    engine::Log::Error("the saves in " + profile + " can't be opened; progress will not be kept this time");
    store = std::make_unique<engine::MemoryPreferenceStore>();
  }
  engine.Set<engine::PreferenceStore>(std::move(store));
  game::content::RegisterScenes(engine);

  const std::string scene = options.scene.empty() ? game::content::kStartupScene : options.scene;
  if (!engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "known scenes:");
    for (const auto& name : engine.scenes().Names()) std::fprintf(stderr, " \"%s\"", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }

  if (!options.headless) {
    engine::Log::Warning("this build has no window yet; running headless");
  }
  engine::HeadlessRunner runner(engine);
  engine::RunOptions run;
  run.frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
  run.frameTime = options.fixedDt;
  const std::int64_t frames = runner.Run(run);
  if (auto* prefs = engine.Get<engine::PreferenceStore>()) prefs->Save();
  engine::Log::Info("ran " + std::to_string(frames) + " frames");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "missile-base: %s\n%s", error.c_str(), app::Usage());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage(), stdout);
    return 0;
  }
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("fatal: ") + e.what());
    return 1;
  }
}
