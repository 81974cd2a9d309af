// The upgrade window played by touch: with every lot of the first lab bought, the last group's row
// lies below the page's fold; a finger drags the page up and then taps the row's paid button, all
// through injected pointers and frames of a fixed time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/content/ScreenMoments.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Game.hpp"
#include "game/ui/TabView.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace {

using engine::Vector2;
using game::content::FindActive;
using game::content::ScreenMoment;
using game::content::ScreenMomentWorld;

Vector2 ScreenCentre(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::ui::RectTransform>();
  return rect->canvas()->CanvasToScreen(rect->rect()).center();
}

TEST(UpgradeScroll, ARowBelowTheFoldIsBoughtWithADragAndThenATap) {
  engine::LogCapture quiet;
  ScreenMomentWorld world(MB_ASSETS_DIR, 390, 844, [] { return engine::render::IconSheet::MeasureShapes(); });
  std::string error;
  ASSERT_TRUE(world.Reach(ScreenMoment::UpgradeLab, error)) << error;
  engine::Engine& e = world.engine();
  auto* window = FindActive<game::UpgradeWindow>(e);
  auto* lab = FindActive<game::Game>(e);
  ASSERT_TRUE(window && lab && lab->userData);
  game::TabView* page = window->tabs[0].Get();
  ASSERT_TRUE(page && page->container);
  const auto& groups = page->container->transform().children();
  ASSERT_GE(groups.size(), 2u);

  // The last group's first paid button stands below the page: a tap there does not reach it.
  engine::ui::Button* buy = nullptr;
  for (auto* button : groups.back()->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
    if (button->gameObject().name() == "Upgrade" && button->gameObject().activeInHierarchy()) {
      buy = button;
      break;
    }
  }
  ASSERT_NE(buy, nullptr);
  engine::ui::UISystem& ui = engine::ui::UISystem::For(e);
  const engine::ui::Rect pageRect = page->GetComponent<engine::ui::RectTransform>()->canvas()->CanvasToScreen(
      page->GetComponent<engine::ui::RectTransform>()->rect());
  EXPECT_LT(ScreenCentre(buy->gameObject()).y, pageRect.y) << "the row is not below the fold";
  EXPECT_NE(ui.ButtonAt(ScreenCentre(buy->gameObject())), buy);

  // A finger drags the page up by most of its height, twice, and lets it settle.
  auto& input = *e.Get<engine::Input>();
  const Vector2 from = pageRect.center() - Vector2(0.0f, pageRect.height * 0.35f);
  for (int stroke = 0; stroke < 2; ++stroke) {
    input.InjectPointerDown(3, from);
    world.Step(1);
    for (int m = 1; m <= 12; ++m) {
      input.InjectPointerMove(3, from + Vector2(0.0f, pageRect.height * 0.7f * static_cast<float>(m) / 12.0f));
      world.Step(1);
    }
    input.InjectPointerUp(3, from + Vector2(0.0f, pageRect.height * 0.7f));
    world.Step(90);
  }
  const Vector2 at = ScreenCentre(buy->gameObject());
  ASSERT_TRUE(pageRect.Contains(at)) << "the drag did not bring the row up";
  ASSERT_EQ(ui.ButtonAt(at), buy);

  // The tap buys the level: money goes down, one level of one place goes up.
  const auto levels = [&] {
    int sum = 0;
    for (const auto& place : lab->userData->producePlacesData) sum += place.speedLevel + place.placesLevel;
    return sum;
  };
  const int money = lab->userData->softMoney;
  const int before = levels();
  input.InjectPointerDown(3, at);
  world.Step(1);
  input.InjectPointerUp(3, at);
  world.Step(2);
  EXPECT_LT(lab->userData->softMoney, money);
  EXPECT_EQ(levels(), before + 1);
}

}  // namespace
