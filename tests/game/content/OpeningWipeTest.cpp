// The opening wipe of the playing scenes as the screen shows it: all covered in the wipe's tint at
// first, the rocket-shaped hole growing over the scene's own time, and nothing covered at the end.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/SceneNames.hpp"
#include "game/ui/UIView.hpp"
#include "tests/support/TestSupport.hpp"

namespace game::content {
namespace {

using engine::Vector2;

// The wipe's length in frames follows from this step: 60 frames for the one-second wipe and 120
// for the two-second one.
constexpr float kDt = 1.0f / 60.0f;

// The share of the screen the wipe covers, sampled on a grid: a point is covered by one of the
// bands round the picture, or by the picture itself where its pixel is solid.
float CoveredShare(engine::Engine& engine, const SceneTransition& wipe, const engine::render::Image& sheet) {
  // A missing or inactive wipe counts as covering nothing, which is what lets the check at the end
  // accept a wipe that has been switched off.
  const engine::ui::RectTransform* hole = wipe.silhouette.Get();
  const engine::ui::Image* picture = wipe.silhouetteImage.Get();
  if (!hole || !picture || !hole->canvas() || !wipe.gameObject().activeInHierarchy()) return 0.0f;
  const engine::ui::Canvas& canvas = *hole->canvas();
  // A rectangle in screen space. The picture flag marks the one whose pixels must be looked up,
  // while a band covers its whole rectangle.
  struct Cover {
    engine::ui::Rect rect;
    bool picture;
    float alpha;
  };
  // The picture is always the first entry; when its image is disabled it gets alpha 0 and so
  // covers nothing.
  std::vector<Cover> covers{{canvas.CanvasToScreen(hole->rect()), true, picture->enabled() ? picture->color.a : 0.0f}};
  for (engine::Transform* child : hole->transform().children()) {
    const auto* band = child->gameObject().GetComponent<engine::ui::RectTransform>();
    const auto* image = child->gameObject().GetComponent<engine::ui::Image>();
    if (band && image && child->gameObject().activeInHierarchy()) {
      covers.push_back({canvas.CanvasToScreen(band->rect()), false, image->color.a});
    }
  }
  Vector2 uvMin, uvMax;
  engine::render::IconSheet::UvRect(picture->sprite.index, uvMin, uvMax);
  const engine::Screen& screen = engine.screen();
  int covered = 0, samples = 0;
  // Samples the centres of a 24 by 40 grid, 960 points in all. The 0.97 limit used below therefore
  // needs at least 932 covered points.
  for (int iy = 0; iy < 40; ++iy) {
    for (int ix = 0; ix < 24; ++ix, ++samples) {
      const Vector2 p((ix + 0.5f) * screen.width / 24.0f, (iy + 0.5f) * screen.height / 40.0f);
      for (const Cover& cover : covers) {
        // Anything under 0.9 alpha counts as see-through, so a tint that is fading out stops
        // covering before it is fully gone.
        if (!cover.rect.Contains(p) || cover.alpha < 0.9f) continue;
        if (cover.picture) {
          const float u = (p.x - cover.rect.x) / cover.rect.width;
          // Screen y and the sheet's rows run in opposite directions: a point at the rectangle's
          // lowest y gives 1, the last row of the icon's cell.
          const float vFromTop = 1.0f - (p.y - cover.rect.y) / cover.rect.height;
          const int px = static_cast<int>((uvMin.x + u * (uvMax.x - uvMin.x)) * sheet.width);
          const int py = static_cast<int>((uvMin.y + vFromTop * (uvMax.y - uvMin.y)) * sheet.height);
          // The clamp is for points on the far edge, where the product can equal the sheet's width
          // or height. A transparent pixel moves on to the next cover, as a band may still lie
          // over the point.
          if (sheet.At(std::min(px, sheet.width - 1), std::min(py, sheet.height - 1)).a < 0.5f) continue;
        }
        ++covered;
        // Leaves after the first hit so that overlapping covers count a point once and the share
        // cannot pass 1.
        break;
      }
    }
  }
  return static_cast<float>(covered) / static_cast<float>(samples);
}

class OpeningWipe : public ::testing::TestWithParam<std::pair<const char*, float>> {};

TEST_P(OpeningWipe, IsCoveredAtFirstHalfOpenHalfwayAndGoneAtTheEnd) {
  const auto [scene, seconds] = GetParam();
  engine::LogCapture quiet;
  engine::Engine engine;
  engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<DesignerData>();
  std::string error;
  ASSERT_TRUE(LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
  engine.Set<DesignerData>(std::move(data));
  engine.Add<engine::Input>();
  RegisterScenes(engine);
  const engine::render::Image sheet = engine::render::IconSheet::Paint();

  ASSERT_TRUE(engine.LoadSceneNow(scene));
  engine.Frame(kDt);  // the first drawn frame: the scene set the wipe going
  const SceneTransition* wipe = nullptr;
  for (const auto& object : engine.activeScene().objects()) {
    if (const auto* view = object->GetComponent<UIView>()) wipe = view->sceneTransition.Get();
  }
  ASSERT_NE(wipe, nullptr);
  EXPECT_EQ(wipe->duration, seconds);
  EXPECT_EQ(wipe->silhouetteImage->sprite.index, 14) << "the rocket-shaped hole";
  EXPECT_GT(CoveredShare(engine, *wipe, sheet), 0.97f) << "the scene starts behind the wipe";

  // The cast rounds down, so this can be one frame short of half. One frame has already run, hence
  // half - 1 steps to the middle; the six extra frames in the last step make up for the rounding
  // and carry the run past the end.
  const int half = static_cast<int>(seconds * 0.5f / kDt);
  testing_support::Step(engine, half - 1, kDt);
  const float halfway = CoveredShare(engine, *wipe, sheet);
  EXPECT_GT(halfway, 0.15f) << "tint and picture are still on screen halfway";
  EXPECT_LT(halfway, 0.9f) << "and the scene shows through the hole";

  testing_support::Step(engine, half + 6, kDt);
  EXPECT_EQ(CoveredShare(engine, *wipe, sheet), 0.0f) << "the wipe is over";
}

INSTANTIATE_TEST_SUITE_P(Scenes, OpeningWipe,
                         ::testing::Values(std::make_pair(kDefaultLabScene, 1.0f), std::make_pair(kWorldScene, 2.0f)));

}  // namespace
}  // namespace game::content
