// The frames around a scene change, as the player sees them: no drawn frame shows a screen of
// another scene, or a screen its scene has not set up yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/SceneNames.hpp"
#include "game/lab/Game.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "game/ui/UIView.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace game::content {
namespace {

// What one drawn frame shows: the scene and which of its screens are on.
struct DrawnFrame {
  std::string scene;
  std::int64_t frame = 0;
  int labScreens = 0;  // IdleGameScreen objects shown
  int mapScreens = 0;  // GlobalMapGameScreen objects shown
  bool screensSetUp = true;  // every shown screen was set up by its scene
};

// Looks at the screens in every frame the renderer would draw.
class DrawnFrames : public engine::EngineModule {
 public:
  std::vector<DrawnFrame> frames;

  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::Render; }
  void OnStage(engine::FrameStage, engine::Engine& engine) override {
    if (!engine.IsSceneSetUp()) return;
    DrawnFrame seen;
    seen.scene = engine.activeScene().name();
    seen.frame = engine.time().frameCount;
    bool labSetUp = false, mapSetUp = false;  // the scene's root has built its screen's view data
    for (const auto& object : engine.activeScene().objects()) {
      if (const auto* lab = object->GetComponent<Game>()) labSetUp = labSetUp || lab->uiService != nullptr;
      if (const auto* map = object->GetComponent<GlobalMapGame>()) mapSetUp = mapSetUp || map->uiService != nullptr;
    }
    for (const auto& object : engine.activeScene().objects()) {
      auto* view = object->GetComponent<UIView>();
      if (!view) continue;
      const IdleGameScreen* lab = view->idleGameScreen.Get();
      const GlobalMapGameScreen* map = view->globalMapGameScreen.Get();
      if (lab && lab->gameObject().activeInHierarchy()) {
        ++seen.labScreens;
        seen.screensSetUp = seen.screensSetUp && labSetUp;
      }
      if (map && map->gameObject().activeInHierarchy()) {
        ++seen.mapScreens;
        seen.screensSetUp = seen.screensSetUp && mapSetUp;
      }
    }
    frames.push_back(seen);
  }
};

class SceneChangeFrames : public ::testing::Test {
 protected:
  SceneChangeFrames() : profile("analytics.jsonl") {
    engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<DesignerData>();
    std::string error;
    EXPECT_TRUE(LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    engine.Set<DesignerData>(std::move(data));
    engine.Set<engine::services::Analytics>(std::make_unique<engine::services::LocalAnalytics>(profile.path()));
    engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>());
    engine.Set<engine::services::SocialNetwork>(
        std::make_unique<engine::services::LocalSocialNetwork>(profile.folder() + "/social.jsonl"));
    engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>());
    engine.Add<engine::Input>();
    drawn = &engine.Add<DrawnFrames>();
    RegisterScenes(engine);
  }

  bool StepUntilScene(const std::string& name) {
    return testing_support::StepUntil(engine, [&] { return engine.activeScene().name() == name; }, 900);
  }
  // The first drawn frame of each visit of a scene, in order.
  std::vector<DrawnFrame> FirstFramesOfEachScene() const {
    std::vector<DrawnFrame> firsts;
    for (const DrawnFrame& frame : drawn->frames) {
      if (firsts.empty() || firsts.back().scene != frame.scene) firsts.push_back(frame);
    }
    return firsts;
  }

  testing_support::TempFile profile;
  engine::Engine engine;
  DrawnFrames* drawn = nullptr;
};

TEST_F(SceneChangeFrames, EachSceneIsFirstDrawnWithOnlyItsOwnScreensSetUp) {
  engine::LogCapture quiet;
  // A first start: the start-up scene opens the first lab, which leaves for the map, which leaves
  // for a lab again, each by a scene load at the end of a frame as the game's buttons do.
  ASSERT_TRUE(engine.LoadSceneNow(kStartupScene));
  ASSERT_TRUE(StepUntilScene(kFirstLabScene));
  testing_support::Step(engine, 30);
  engine.scenes().LoadScene(kWorldScene);
  ASSERT_TRUE(StepUntilScene(kWorldScene));
  testing_support::Step(engine, 30);
  engine.scenes().LoadScene(kDefaultLabScene);
  ASSERT_TRUE(StepUntilScene(kDefaultLabScene));
  testing_support::Step(engine, 30);

  struct Expected {
    std::string scene;
    int labScreens;
    int mapScreens;
  };
  const std::vector<Expected> expected = {{kStartupScene, 0, 0},
                                          {kFirstLabScene, 1, 0},
                                          {kWorldScene, 0, 1},
                                          {kDefaultLabScene, 1, 0}};
  const std::vector<DrawnFrame> firsts = FirstFramesOfEachScene();
  ASSERT_EQ(firsts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].scene + " first drawn at frame " + std::to_string(firsts[i].frame));
    EXPECT_EQ(firsts[i].scene, expected[i].scene);
    EXPECT_EQ(firsts[i].labScreens, expected[i].labScreens);
    EXPECT_EQ(firsts[i].mapScreens, expected[i].mapScreens);
    EXPECT_TRUE(firsts[i].screensSetUp);
  }
  // And no later frame either ever shows both kinds of screen.
  for (const DrawnFrame& frame : drawn->frames) {
    EXPECT_LE(frame.labScreens + frame.mapScreens, 1) << frame.scene << " frame " << frame.frame;
  }
  // Every frame ran, drawn or not: only the three frames that loaded a scene were held back.
  EXPECT_EQ(static_cast<std::int64_t>(drawn->frames.size()), engine.time().frameCount - 3);
}

}  // namespace
}  // namespace game::content
