// The upgrade window that the place upgrader sets up closes again by a tap on its close button or
// on its background, so the player is never locked out of the joystick behind it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/UpgradeWindow.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"
#include "tests/game/ui/UITestFixture.hpp"

namespace {

struct Spot {
  engine::Ref<engine::ui::Button> game::UpgradeWindow::*button;
  float along;  // where on the button's rectangle, 0 (one corner) to 1 (the other)
};

class UpgradeWindowClose : public game_ui_tests::UIFixture, public ::testing::WithParamInterface<Spot> {};

TEST_P(UpgradeWindowClose, ATapClosesTheOpenWindow) {
  auto ui = std::make_shared<game::UIService>(view);
  ui->ConstructIdleGameScreen();
  ui->ConstructUpgradeWindow();
  game::PlaceUpgrader upgrader(ui, {}, nullptr, nullptr, &engine);  // no lots: the window alone
  game::UpgradeGroupList groups;
  upgrader.Initialize(groups, nullptr);

  ui->upgradeWindowViewData->isActive.Value(true);
  engine.Frame(testing_support::kFrame);
  game::UpgradeWindow& window = *view->upgradeWindow;
  ASSERT_TRUE(window.gameObject().activeInHierarchy());

  const auto& rect = *(window.*GetParam().button)->GetComponent<engine::ui::RectTransform>();
  TapAt(rect.canvas()->CanvasToScreen(rect.rect().min() + GetParam().along * rect.rect().size()));
  EXPECT_FALSE(ui->upgradeWindowViewData->isActive.Value());
  EXPECT_FALSE(window.gameObject().activeInHierarchy());
}

// The background is tapped near a corner: its centre lies under the window's panel.
INSTANTIATE_TEST_SUITE_P(Buttons, UpgradeWindowClose,
                         ::testing::Values(Spot{&game::UpgradeWindow::close, 0.5f},
                                           Spot{&game::UpgradeWindow::backgroundBtn, 0.03f}));

}  // namespace
