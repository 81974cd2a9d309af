#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/Bootstrap.hpp"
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
  EXPECT_FALSE(LoadDesignerData("/nonexistent", data, error));
  EXPECT_NE(error.find("GameConfig.json"), std::string::npos);
}

TEST(DesignerDataTest, AssetsFolderIsFoundInOrder) {
  testing_support::TempFile installed("missile-base");
  const std::string executable = installed.path();
  EXPECT_EQ(FindAssetsDirectory("/cli", "/env", executable), "/cli");
  EXPECT_EQ(FindAssetsDirectory("", "/env", executable), "/env");
  EXPECT_EQ(FindAssetsDirectory("", "", executable), MB_ASSETS_DIR);  // nothing beside the executable
  std::filesystem::create_directory(installed.folder() + "/assets");
  EXPECT_EQ(FindAssetsDirectory("", nullptr, executable), installed.folder() + "/assets");
}

// The whole start: the start-up scene with the local services opens the first lab.
TEST(ScenesTest, StartUpReachesTheFirstLabWithLocalServices) {
  testing_support::TempFile profile("analytics.jsonl");
  engine::Engine engine;
  engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<DesignerData>();
  std::string error;
  ASSERT_TRUE(LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
  const auto labs = data->globalGameConfig.laboratories;
  engine.Set<DesignerData>(std::move(data));
  engine.Set<engine::services::Analytics>(std::make_unique<engine::services::LocalAnalytics>(profile.path()));
  engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>());
  engine.Set<engine::services::SocialNetwork>(
      std::make_unique<engine::services::LocalSocialNetwork>(profile.folder() + "/social.jsonl"));
  engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>());
  RegisterScenes(engine);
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

}  // namespace
}  // namespace game::content
