// The result panel's doubled reward with the local ad network's advertisement on screen: while it
// shows, the game's time stands still and no tap reaches the game; the reward is paid exactly once,
// whatever the player taps and whenever.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/MapAutoplay.hpp"
#include "game/content/Scenes.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "tests/game/services/RecordingAnalytics.hpp"
#include "tests/support/TestSupport.hpp"

namespace game_map_tests {
namespace {

using engine::Vector2;
using engine::services::AdOverlay;
using game::GlobalMapGame;

constexpr float kAdSeconds = 0.5f;  // a short advertisement: every frame of it is tried
constexpr int kIncome = 45;
constexpr int kMoneyBefore = 100;
constexpr const char* kLab = "Laboratory 1";

engine::services::LocalAdNetworkSettings ShortAds() {
  engine::services::LocalAdNetworkSettings settings;
  settings.initLatency = 0.0f;
  settings.loadLatency = 0.0f;
  settings.adDuration = kAdSeconds;
  settings.closeWhenDone = false;  // the player closes it, as on a phone
  return settings;
}

class AdOnScreen : public ::testing::Test {
 protected:
  AdOnScreen()
      : store(static_cast<engine::MemoryPreferenceStore&>(
            engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>()))),
        analytics(static_cast<testing_support::RecordingAnalytics&>(
            engine.Set<engine::services::Analytics>(std::make_unique<testing_support::RecordingAnalytics>()))),
        ads(static_cast<engine::services::LocalAdNetwork&>(
            engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>(ShortAds())))),
        input(engine.Add<engine::Input>()),
        overlay(engine.Add<AdOverlay>(engine)) {
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    designerData = &engine.Set<game::content::DesignerData>(std::move(data));
    game::content::RegisterScenes(engine);
    max = engine.CreateObject("Max")->AddComponent<game::Max>();
    testing_support::StepUntil(
        engine, [&] { return max->IsInitialized; }, 10);
    testing_support::Step(engine, 2);  // both advertisements loaded
    max->adsCooldawn = 0.0f;
    store.SetString(game::kIdleGameSceneKey, kLab);
  }

  // The map with a strike's results on the panel: the income paid once already, as the strike does.
  void OpenResults() {
    game::UserData user(store, GlobalMapGame::kUserDataKey, designerData->config);
    user.rocketLaunchesAmount = 3;
    user.softMoney = kMoneyBefore;
    user.Save();
    ASSERT_TRUE(engine.LoadSceneNow(game::content::kWorldScene));
    Frame();
    game = game::content::MapAutoplay(engine, testing_support::kFrame).Game();
    ASSERT_NE(game, nullptr);
    game->globalMapGameData.income = kIncome;
    game->userData->softMoney += kIncome;
    game->userData->Save();
    game->gameStateMachine->ChangeState(GlobalMapGame::ShowResultState);
    Frame();
  }
  Vector2 Centre(const engine::ui::Button& button) const {
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    return rect->canvas()->CanvasToScreen(rect->rect()).center();
  }
  engine::ui::Button& Reward() const { return *game->UIView->globalMapGameScreen->attackResultWidget->rewardBtn; }
  engine::ui::Button& Continue() const { return *game->UIView->globalMapGameScreen->attackResultWidget->continueBtn; }
  // A finger down now and up a frame later, like a quick tap.
  void PressAndRelease(int finger, const Vector2& at) {
    input.InjectPointerDown(finger, at);
    Frame();
    input.InjectPointerUp(finger, at);
  }
  void TapClose() {
    const Vector2 at = AdOverlay::LayoutFor(engine.screen()).closeButton.Centre();
    PressAndRelease(7, at);
    Frame();
  }
  void Frame() { engine.Frame(testing_support::kFrame); }
  bool InLab() { return engine.activeScene().name() == kLab; }
  int SavedMoney() const { return game::UserData(store, GlobalMapGame::kUserDataKey, designerData->config).softMoney; }
  int Events(const std::string& text) const {
    int n = 0;
    for (const auto& e : analytics.events) n += e.find(text) != std::string::npos;
    return n;
  }
  // Steps until the advertisement's close button shows and taps it, then until the lab is open.
  void WatchToTheEndAndClose() {
    ASSERT_TRUE(testing_support::StepUntil(
        engine, [&] { return overlay.closeShown() || !overlay.showing(); }, 120));
    if (overlay.showing()) TapClose();
    ASSERT_TRUE(testing_support::StepUntil(
        engine, [&] { return InLab(); }, 10));
  }

  engine::LogCapture log;
  engine::Engine engine;
  engine::MemoryPreferenceStore& store;
  testing_support::RecordingAnalytics& analytics;
  engine::services::LocalAdNetwork& ads;
  engine::Input& input;
  AdOverlay& overlay;
  game::content::DesignerData* designerData = nullptr;
  game::Max* max = nullptr;
  GlobalMapGame* game = nullptr;
};

TEST_F(AdOnScreen, WhileItShowsTimeStandsStillAndTapsReachNothingBeneath) {
  OpenResults();
  PressAndRelease(1, Centre(Reward()));
  Frame();
  ASSERT_TRUE(overlay.showing());
  EXPECT_EQ(overlay.overlay()->placement, GlobalMapGame::kDoubleRewardPlacement);
  EXPECT_FALSE(overlay.closeShown()) << "no way out before the countdown ends";
  const double gameTime = engine.time().time;
  const float cooldown = max->adsCooldawn;
  const float remaining = overlay.overlay()->remaining;

  // Taps on the panel's buttons and on the planet, and a key: the map hears none of them.
  PressAndRelease(2, Centre(Continue()));
  Frame();
  input.InjectPointerDown(3, Vector2(200.0f, 900.0f));
  Frame();
  input.InjectPointerMove(3, Vector2(600.0f, 900.0f));
  Frame();
  input.InjectPointerUp(3, Vector2(600.0f, 900.0f));
  Frame();
  EXPECT_EQ(engine.activeScene().name(), game::content::kWorldScene);
  EXPECT_TRUE(input.pointers().empty());
  EXPECT_EQ(engine.time().time, gameTime) << "game time stands still";
  EXPECT_EQ(max->adsCooldawn, cooldown);
  EXPECT_LT(overlay.overlay()->remaining, remaining) << "the countdown runs on real time";

  // A tap on the close button's place before the countdown ends does nothing either.
  TapClose();
  EXPECT_TRUE(overlay.showing());
  WatchToTheEndAndClose();
  testing_support::Step(engine, 2);
  EXPECT_GT(engine.time().time, gameTime) << "time runs again once it is closed";
  EXPECT_EQ(SavedMoney(), kMoneyBefore + 2 * kIncome);
  EXPECT_FALSE(input.captured());
}

// Reward, then continue, with the continue tap at every frame of the advertisement and after it,
// and with both fingers in one frame: the player ends with exactly twice the income, the lab opens
// once, and leaving asks for no interstitial that would fail.
TEST_F(AdOnScreen, RewardThenContinueAtEveryFramePaysTwiceTheIncomeExactlyOnce) {
  const int adFrames = static_cast<int>(kAdSeconds / testing_support::kFrame) + 3;
  for (int frame = -1; frame <= adFrames; ++frame) {
    SCOPED_TRACE("continue tapped at frame " + std::to_string(frame) + " of the advertisement");
    analytics.events.clear();
    OpenResults();
    int labsOpened = 0;
    const auto token = engine.onSceneLoaded.Add([&](const std::string& name) { labsOpened += name == kLab; });
    if (frame < 0) {
      // Both fingers up in the same frame, the reward's first.
      input.InjectPointerDown(1, Centre(Reward()));
      input.InjectPointerDown(2, Centre(Continue()));
      Frame();
      input.InjectPointerUp(1, Centre(Reward()));
      input.InjectPointerUp(2, Centre(Continue()));
      Frame();
    } else {
      PressAndRelease(1, Centre(Reward()));
      Frame();
      ASSERT_TRUE(overlay.showing());
      for (int i = 0; i < frame && overlay.showing(); ++i) Frame();
      if (overlay.closeShown()) TapClose();
      if (!InLab()) PressAndRelease(2, Centre(Continue()));
      Frame();
    }
    if (!InLab()) WatchToTheEndAndClose();
    EXPECT_TRUE(InLab());
    EXPECT_EQ(SavedMoney(), kMoneyBefore + 2 * kIncome);
    EXPECT_EQ(labsOpened, 1);
    EXPECT_EQ(Events("\"result\":\"cancel\""), 0);
    testing_support::Step(engine, 5);
    EXPECT_EQ(SavedMoney(), kMoneyBefore + 2 * kIncome) << "paid once, never again later";
    engine.onSceneLoaded.Remove(token);
  }
}

TEST_F(AdOnScreen, ClosedEarlyOrContinuedFirstTheIncomeIsPaidOnce) {
  struct Case {
    const char* name;
    bool continueFirst;  // continue's finger comes up before the reward's in the same frame
  };
  for (const Case& c : {Case{"closed early with the back key", false}, Case{"continue tapped first", true}}) {
    SCOPED_TRACE(c.name);
    OpenResults();
    if (c.continueFirst) {
      input.InjectPointerDown(2, Centre(Continue()));
      input.InjectPointerDown(1, Centre(Reward()));
      Frame();
      input.InjectPointerUp(2, Centre(Continue()));
      input.InjectPointerUp(1, Centre(Reward()));
      Frame();
      Frame();
      EXPECT_FALSE(overlay.showing()) << "the offer ended with the way out";
    } else {
      PressAndRelease(1, Centre(Reward()));
      Frame();
      ASSERT_TRUE(overlay.showing());
      testing_support::Step(engine, 10);
      input.InjectKey(engine::Key::Escape, true);
      Frame();
      input.InjectKey(engine::Key::Escape, false);
      Frame();
      EXPECT_FALSE(overlay.showing());
      EXPECT_EQ(engine.activeScene().name(), game::content::kWorldScene) << "closing the ad is not leaving";
      PressAndRelease(2, Centre(Continue()));
      Frame();
    }
    ASSERT_TRUE(testing_support::StepUntil(
        engine, [&] { return InLab(); }, 10));
    testing_support::Step(engine, 60);
    EXPECT_EQ(SavedMoney(), kMoneyBefore + kIncome);
  }
}

// Should the map be gone when the reward comes (another scene opened while the ad showed), the
// reward still reaches the player, once, through the open scene's record.
TEST_F(AdOnScreen, ARewardAfterTheMapHasGoneIsPaidIntoThePlayersRecord) {
  OpenResults();
  PressAndRelease(1, Centre(Reward()));
  Frame();
  ASSERT_TRUE(overlay.showing());
  engine.scenes().LoadScene(kLab);
  Frame();
  ASSERT_TRUE(InLab());
  WatchToTheEndAndClose();
  testing_support::Step(engine, 5);
  EXPECT_EQ(SavedMoney(), kMoneyBefore + 2 * kIncome);
}

}  // namespace
}  // namespace game_map_tests
