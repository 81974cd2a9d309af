/*
 * Taps the mute switches and the result panel of the real interface and checks the outcome in the
 * sound service, the preference store and the rendered audio. The fixture puts a UI on top of
 * SoundWorld, so a tap travels from injected input through a frame to the button and on to the
 * service. The last test builds a world without sound instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/SoundButtons.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/ui/UIViewBuilder.hpp"
#include "tests/game/services/SoundWorld.hpp"

namespace game {
namespace {

using testing_support::kHeardRms;

class SoundButtonsTest : public testing_support::SoundWorld {
 protected:
  void SetUp() override {
    SoundWorld::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check the UI would be
    // built in a world that has no sound service.
    if (IsSkipped()) return;
    view = BuildUIView(engine);
    ui = std::make_unique<UIService>(view);
  }
  // Press and release fall in separate frames, so each tap also advances the world by two frames.
  void Tap(const engine::ui::Button& button) {
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    const engine::Vector2 at = rect->canvas()->CanvasToScreen(rect->rect().center());
    input->InjectPointerDown(3, at);
    engine.Frame(testing_support::kFrame);
    input->InjectPointerUp(3, at);
    engine.Frame(testing_support::kFrame);
  }
  static bool Visible(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  SoundButtons* LabButtons() const { return view->idleGameScreen->gameObject().GetComponentInChildren<SoundButtons>(); }

  UIView* view = nullptr;
  // As a member of the derived class it is destroyed before the engine in the base class, which
  // holds the view it works on.
  std::unique_ptr<UIService> ui;
};

TEST_F(SoundButtonsTest, TheLabsSwitchesMuteAndUnmuteByTapsAndShowIt) {
  ui->ConstructIdleGameScreen();
  SoundButtons* buttons = LabButtons();
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(Visible(&buttons->effects->gameObject()));
  EXPECT_FALSE(Visible(buttons->effectsOff.Get()));

  Tap(*buttons->effects);
  EXPECT_TRUE(sound->effectsMuted());
  EXPECT_FALSE(sound->musicMuted());
  EXPECT_TRUE(Visible(buttons->effectsOff.Get()));
  EXPECT_EQ(store->saved().at(SoundService::kEffectsMutedKey), "1");
  PlaySound(engine, SoundCue::CoinLand);
  // Music is not muted yet, so this silence also requires that no music is sounding at this point.
  EXPECT_LT(Listen(3), 1e-4f);

  Tap(*buttons->music);
  EXPECT_TRUE(sound->musicMuted());
  EXPECT_TRUE(Visible(buttons->musicOff.Get()));

  Tap(*buttons->effects);
  EXPECT_FALSE(sound->effectsMuted());
  EXPECT_FALSE(Visible(buttons->effectsOff.Get()));
  EXPECT_EQ(sound->audio().PlayingCount(sound->ClipOf(SoundCue::ButtonTap)), 1) << "switching on clicks";
}

TEST_F(SoundButtonsTest, TheMapHasTheSameSwitchesShowingTheKeptState) {
  // Muted before the screen is constructed, so the switch has to read the current state and cannot
  // rely on seeing a change.
  sound->SetMusicMuted(true);
  ui->ConstructGlobalGameScreen();
  auto* buttons = view->globalMapGameScreen->gameObject().GetComponentInChildren<SoundButtons>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_TRUE(Visible(&buttons->music->gameObject()));
  EXPECT_TRUE(Visible(buttons->musicOff.Get()));
  EXPECT_FALSE(Visible(buttons->effectsOff.Get()));
  Tap(*buttons->music);
  EXPECT_FALSE(sound->musicMuted());
}

TEST_F(SoundButtonsTest, TheResultPanelCountsItsMoneyOnceWhenItOpens) {
  ui->ConstructGlobalGameScreen();
  auto& result = *ui->globalMapGameScreenViewData->attackResultViewData;
  Listen(2);
  result.earnedCoins.Value(120);
  EXPECT_LT(Listen(), 1e-4f);
  result.isActive.Value(true);
  EXPECT_GT(Listen(), kHeardRms);
  // Clears the count already playing, so a clip found below could come only from the second write.
  sound->audio().StopAll();
  result.isActive.Value(true);  // written again while open: no second count
  EXPECT_EQ(sound->audio().PlayingCount(sound->ClipOf(SoundCue::ResultMoney)), 0);
}

TEST(SoundButtonsWithoutSound, AreHidden) {
  engine::Engine world;
  world.Add<engine::Input>();
  UIView* view = BuildUIView(world);
  UIService ui(view);
  ui.ConstructIdleGameScreen();
  // The argument lets the search find inactive objects; the hidden switches would otherwise come
  // back as null.
  auto* buttons = view->idleGameScreen->gameObject().GetComponentInChildren<SoundButtons>(true);
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(buttons->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace game
