/*
 * Loads the shipped designer data, checks where the assets folder is looked for, and runs the
 * start-up scene until another scene replaces it. The fixture puts the preference store, the
 * designer data and the local services into the engine and then registers the scenes. The tests
 * load the start-up scene and step frames, looking at the scene that opens, the managers left
 * behind, the splash while it is up, and what a stored scene name leads to.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/core/StartupSplash.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/Max.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace game::content {
namespace {

TEST(DesignerDataTest, ShippedAssetsLoad) {
  DesignerData data;
  std::string error;
  ASSERT_TRUE(LoadDesignerData(MB_ASSETS_DIR, data, error)) << error;
  EXPECT_FALSE(data.config.producePlaceConfigs.empty());
  EXPECT_FALSE(data.globalGameConfig.laboratories.empty());
  // Reuses the error string of the successful load; the failed one has to name the file it could
  // not read.
  EXPECT_FALSE(LoadDesignerData("/nonexistent", data, error));
  EXPECT_NE(error.find("GameConfig.json"), std::string::npos);
}

TEST(DesignerDataTest, AssetsFolderIsFoundInOrder) {
  // Stands in for the path of the executable; the folder it lies in is where an assets folder is
  // looked for.
  testing_support::TempFile installed("missile-base");
  const std::string executable = installed.path();
  // Each call drops the strongest remaining source: the command line's folder wins over the
  // environment's, that one over a folder beside the executable, and the built-in path comes last.
  EXPECT_EQ(FindAssetsDirectory("/cli", "/env", executable), "/cli");
  EXPECT_EQ(FindAssetsDirectory("", "/env", executable), "/env");
  EXPECT_EQ(FindAssetsDirectory("", "", executable), MB_ASSETS_DIR);  // nothing beside the executable
  // Created only after the check above, since once this folder exists it wins over the built-in
  // path.
  std::filesystem::create_directory(installed.folder() + "/assets");
  // A null environment value, which getenv returns for an unset variable, must be treated like the
  // empty one above.
  EXPECT_EQ(FindAssetsDirectory("", nullptr, executable), installed.folder() + "/assets");
}

// The game's start-up scene with the local services and the shipped designer data.
class StartUpTest : public ::testing::Test {
 protected:
  StartUpTest() : profile("analytics.jsonl") {
    engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<DesignerData>();
    std::string error;
    // EXPECT rather than ASSERT, because googletest's fatal assertions return from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    // Copied before the data moves into the engine on the next line, after which the local pointer
    // is null.
    labs = data->globalGameConfig.laboratories;
    engine.Set<DesignerData>(std::move(data));
    engine.Set<engine::services::Analytics>(std::make_unique<engine::services::LocalAnalytics>(profile.path()));
    engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>());
    engine.Set<engine::services::SocialNetwork>(
        std::make_unique<engine::services::LocalSocialNetwork>(profile.folder() + "/social.jsonl"));
    engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>());
    RegisterScenes(engine);
  }

  // Runs the start-up scene until it gives way; false when it never does.
  bool RunStartUp() {
    // The limit of 600 turns a start that never finishes into a failed test instead of an endless
    // one.
    if (!engine.LoadSceneNow(kStartupScene)) return false;
    return testing_support::StepUntil(
        engine, [&] { return engine.activeScene().name() != kStartupScene; }, 600);
  }

  // Declared before the engine so that it is destroyed after it: the analytics and social services
  // hold paths in this temporary folder.
  testing_support::TempFile profile;
  engine::Engine engine;
  std::vector<LaboratoryConfig> labs;
};

// The whole start: the start-up scene with the local services opens the first lab.
TEST_F(StartUpTest, StartUpReachesTheFirstLabWithLocalServices) {
  // Labs are opened by scene name, so a lab in the config without a registered scene could not be
  // entered.
  for (const auto& lab : labs) EXPECT_TRUE(engine.scenes().Has(lab.laboratorySceneName)) << lab.laboratorySceneName;
  EXPECT_TRUE(engine.scenes().Has("World"));

  engine::LogCapture quiet;
  ASSERT_TRUE(engine.LoadSceneNow(kStartupScene));
  EXPECT_NE(engine.activeScene().Find("Bootstrap"), nullptr);
  ASSERT_TRUE(testing_support::StepUntil(
      engine, [&] { return engine.activeScene().name() != kStartupScene; }, 600));
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1 extended");
  ASSERT_NE(Max::Instance.Get(), nullptr);
  EXPECT_TRUE(Max::Instance->IsInitialized);
  EXPECT_GT(Max::Instance->adsCooldawn, 59.0f);
  EXPECT_TRUE(FacebookManager::IsInitialized);
  EXPECT_NE(FacebookManager::Instance.Get(), nullptr);  // survived the load
}

// While the outside services start, the start-up scene shows the game's title and a bar that fills
// as they come up; the lab opens with the bar full.
TEST_F(StartUpTest, TheSplashShowsTheTitleAndABarThatFillsAsTheServicesStart) {
  engine::LogCapture quiet;
  ASSERT_TRUE(engine.LoadSceneNow(kStartupScene));
  engine.Frame(testing_support::kFrame);
  StartupSplash* splash = nullptr;
  bool titled = false;
  for (const auto& object : engine.activeScene().objects()) {
    if (auto* found = object->GetComponent<StartupSplash>()) splash = found;
    const auto* label = object->GetComponent<engine::ui::Label>();
    // The title counts only when its object is active; a label that exists but is hidden does not.
    titled = titled || (label && label->text() == StartupSplash::kTitle && object->activeInHierarchy());
  }
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(titled);
  float last = splash->bar->value();
  EXPECT_LT(last, 0.8f) << "the ad service is still starting";
  // Seeded with the first text so that back() is valid in the loop, which then appends a text only
  // when it changes.
  std::vector<std::string> said{splash->status->text()};
  for (int frame = 0; frame < 600 && engine.activeScene().name() == kStartupScene; ++frame) {
    // Read before the frame is run, because that frame may replace the scene the splash belongs
    // to. After the loop only the copies in last and said are used, not the splash.
    const float value = splash->bar->value();
    // The bar may stand still between frames but must not move back.
    EXPECT_GE(value, last) << "frame " << frame;
    last = value;
    if (splash->status->text() != said.back()) said.push_back(splash->status->text());
    engine.Frame(testing_support::kFrame);
  }
  EXPECT_NE(engine.activeScene().name(), kStartupScene);
  EXPECT_GT(last, 0.95f);
  EXPECT_GE(said.size(), 2u);
  EXPECT_EQ(said.back(), "Opening the lab...");
}

// A stored "Startup" used to reopen the start-up scene every second, for ever.
TEST_F(StartUpTest, OnlyALabSceneIsTakenFromTheStore) {
  ASSERT_FALSE(labs.empty());
  struct Case {
    std::string stored;
    std::string opened;
  };
  // The first three stored names must fall back to the first lab: the start-up scene itself, a
  // real scene that is not a lab, and a name with a line break in it. The other three are labs and
  // open as stored.
  const Case cases[] = {{kStartupScene, kFirstLabScene},
                        {kWorldScene, kFirstLabScene},
                        {"Startup\nerror: forged line", kFirstLabScene},
                        {labs.back().laboratorySceneName, labs.back().laboratorySceneName},
                        {kDefaultLabScene, kDefaultLabScene},
                        {kFallbackLabScene, kFallbackLabScene}};
  for (const Case& c : cases) {
    // Written before the start-up scene loads. All cases share one engine, so each pass overwrites
    // the name and goes through the whole start again.
    engine.Get<engine::PreferenceStore>()->SetString(kIdleGameSceneKey, c.stored);
    // A new capture for each case, so that a message from an earlier case cannot satisfy the check
    // below.
    engine::LogCapture log;
    ASSERT_TRUE(RunStartUp()) << c.stored;
    EXPECT_EQ(engine.activeScene().name(), c.opened) << c.stored;
    // The message must appear exactly when the stored name was turned down, so a needless one for
    // a good name fails too.
    EXPECT_EQ(log.Contains("is not a lab scene"), c.opened != c.stored) << c.stored;
    // The stored text may end up in the log, and its line break must not split an entry in two.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  }
}

}  // namespace
}  // namespace game::content
