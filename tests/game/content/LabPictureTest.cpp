// Every lab, fully built from a save and seen from high above: the rocket lies on its cradle with all
// its segments and the robot arms stand with their belts. The pictures are written to the temporary
// folder ("lab-overview-<scene>.png") for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Image.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "tests/game/content/BuiltLabSave.hpp"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

bool HasOffscreenGl() {
  static const bool available = engine::OffscreenContext::Create(8, 8) != nullptr;
  return available;
}

TEST(LabPicture, EveryBuiltLabShowsItsRocketAndItsArms) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  game::content::DesignerData shipped;
  std::string loadError;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, loadError)) << loadError;
  for (const auto& layout : shipped.layouts) {
    if (layout.sceneName == game::kFallbackLabScene) continue;
    engine::Engine world;
    engine::LogCapture quiet;
    std::string error;
    // Every enlargement: eight segments.
    ASSERT_TRUE(testing_support::OpenBuiltLab(world, MB_ASSETS_DIR, layout, error, 7)) << error;
    world.Frame(1.0f / 60.0f);

    // The camera looks at the middle of the yard from high enough to see all of it.
    engine::Camera* camera = engine::Camera::Main(world);
    auto* follow = camera->GetComponent<game::FollowCamera>();
    engine::GameObject* centre = world.CreateObject("Yard centre");
    centre->transform().SetPosition(layout.yardCentre);
    follow->target = &centre->transform();
    follow->transform().SetPosition(layout.yardCentre + follow->offset);
    camera->orthographicSize = layout.yardSize.y * 0.42f;

    engine::PictureOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.frames = 240;
    auto picture = engine::RenderPicture(world, options);
    ASSERT_TRUE(picture.has_value());
    const std::string slug = "lab-overview-" + layout.sceneName + ".png";
    engine::render::SavePng((std::filesystem::temp_directory_path() / slug).string(), *picture);

    const auto colourAt = [&](const engine::Vector3& at) {
      const engine::Vector3 screen = camera->WorldToScreenPoint(at);
      return picture->At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    };
    game::RocketConstructor* rocket = nullptr;
    int arms = 0;
    for (const auto& object : world.activeScene().objects()) {
      if (auto* found = object->GetComponent<game::RocketConstructor>()) rocket = found;
      if (auto* arm = object->GetComponent<game::AutomatizationItem>()) {
        ++arms;
        // The turret's orange shows on the arm's base.
        const engine::Color base = colourAt(arm->root->position() + engine::Vector3(0.0f, 0.5f, 0.0f));
        EXPECT_GT(base.r, 0.5f) << layout.sceneName;
        EXPECT_GT(base.r - base.b, 0.3f) << layout.sceneName;
      }
    }
    ASSERT_NE(rocket, nullptr) << layout.sceneName;
    EXPECT_EQ(arms, static_cast<int>(layout.arms.size())) << layout.sceneName;
    EXPECT_EQ(rocket->segments, 8) << layout.sceneName;
    // The nose cone is red.
    const engine::Color nose = colourAt(rocket->rocketHead->position() + engine::Vector3(0.0f, 1.3f, 0.6f));
    EXPECT_GT(nose.r, 0.6f) << layout.sceneName;
    EXPECT_LT(nose.g, 0.45f) << layout.sceneName;
  }
}

}  // namespace

namespace {

// At a first start the worker stands in his own soft shadow on the yard, as do the deposit's rocks
// and the buildings on their slabs: the ground beside him is lighter than the ground under him.
TEST(LabPicture, TheWorkerStandsInHisShadowInEveryLab) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  game::content::DesignerData shipped;
  std::string loadError;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, loadError)) << loadError;
  for (const auto& layout : shipped.layouts) {
    engine::Engine world;
    engine::LogCapture quiet;
    world.screen().width = 390;
    world.screen().height = 844;
    world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    world.Set<game::content::DesignerData>(std::move(data));
    game::content::RegisterScenes(world);
    ASSERT_TRUE(world.LoadSceneNow(layout.sceneName));
    engine::PictureOptions options;
    options.width = 390;
    options.height = 844;
    options.frames = 30;
    auto picture = engine::RenderPicture(world, options);
    ASSERT_TRUE(picture.has_value());
    engine::Camera* camera = engine::Camera::Main(world);
    const engine::Vector3 feet = camera->GetComponent<game::FollowCamera>()->target->position();
    const auto brightness = [&](const engine::Vector3& at) {
      const engine::Vector3 screen = camera->WorldToScreenPoint(at);
      const engine::Color c = picture->At(static_cast<int>(screen.x), options.height - 1 - static_cast<int>(screen.y));
      return c.r + c.g + c.b;
    };
    const float under = brightness(feet + engine::Vector3(0.45f, 0.0f, -0.35f));
    const float beside = brightness(feet + engine::Vector3(1.6f, 0.0f, -0.35f));
    EXPECT_LT(under, beside - 0.1f) << layout.sceneName;
  }
}

}  // namespace
