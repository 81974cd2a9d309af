/*
 * Writes values into view data and compares the text or bar value that the bound widgets then
 * show. The first two tests call the formatting helpers directly; the others build real screens or
 * widgets through UIFixture, subscribe them with a Construct call and then write. A write reaches
 * the widget within the call, so label texts are read back without stepping a frame. Frames are
 * stepped just where the progress bars are checked, because the rocket's bar moves over time and
 * the city's bar must not.
 */
#include <gtest/gtest.h>

#include "UITestFixture.hpp"
#include "game/ui/CityStatsWidget.hpp"
#include "game/ui/RocketStatsWidget.hpp"
#include "game/ui/ViewBinding.hpp"

using namespace game;
using engine::GameObject;
using game_ui_tests::UIFixture;

namespace {

TEST(GeneralNumber, ShortestCultureIndependentText) {
  struct Case {
    float value;
    const char* text;
  };
  // The text is the shortest one that still reads back as the same float, with no exponent and no
  // sign on zero. One third needs eight digits, 0.33333334, while 0.1f stops at 0.1 although the
  // stored value is not exactly a tenth. 1e7f is written out as 10000000.
  const Case cases[] = {{1.0f, "1"},
                        {2.5f, "2.5"},
                        {0.0f, "0"},
                        {-0.0f, "0"},
                        {0.1f, "0.1"},
                        {0.3f, "0.3"},
                        {100.0f, "100"},
                        {12345.5f, "12345.5"},
                        {1e7f, "10000000"},
                        {-3.25f, "-3.25"},
                        {1.0f / 3.0f, "0.33333334"},
                        {0.00012f, "0.00012"}};
  for (const Case& c : cases) EXPECT_EQ(GeneralNumber(c.value), c.text) << c.value;
}

TEST(FormatText, ReplacesNumberedPlaceholders) {
  EXPECT_EQ(FormatText("{0}/{1}", {"3", "10"}), "3/10");
  // Arguments are picked by number, not by position in the format, so one may be used out of order
  // and more than once.
  EXPECT_EQ(FormatText("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
  EXPECT_EQ(FormatText("{2} {x}", {"a"}), "{2} {x}");  // nothing to put there: left as it is
}

class Formats : public UIFixture {};

TEST_F(Formats, ScreenAndRowLabelsUseTheQuotedFormats) {
  service->ConstructIdleGameScreen();
  service->ConstructUpgradeWindow();
  service->ConstructGlobalGameScreen();
  auto& idle = *service->idleGameScreenViewData;
  auto& map = *service->globalMapGameScreenViewData;
  auto& result = *map.attackResultViewData;

  // The row is instantiated from its template and constructed by hand, so its labels can be tested
  // without filling a page of the upgrade window. Construct has to come before the writes below,
  // since it ties the view to this record.
  auto row = std::make_shared<UpgradeItemViewData>();
  GameObject* rowObject = engine.Instantiate(kUpgradeRowTemplate);
  auto* rowView = rowObject->GetComponent<UpgradeItemView>();
  rowView->Construct(row);

  // Writing and reading are separate callbacks, so the text is fetched after the write has been
  // made. Both capture locals of this test by reference and must not outlive it.
  struct Case {
    const char* what;
    std::function<void()> write;
    std::function<std::string()> shown;
    const char* expected;
  };
  const Case cases[] = {
      {"soft money", [&] { idle.softMoney.Value(25); }, [&] { return view->idleGameScreen->soft->text(); },
       "<size=125%><sprite index=0><space=-0.3em><size=100%>25"},
      // The texts are made in one reused buffer: a shorter one leaves nothing of the longer behind.
      {"soft money, fewer digits after more", [&] {
         idle.softMoney.Value(123456);
         idle.softMoney.Value(7);
       },
       [&] { return view->idleGameScreen->soft->text(); }, "<size=125%><sprite index=0><space=-0.3em><size=100%>7"},
      {"price", [&] { row->price.Value(25); }, [&] { return rowView->btnPrice->text(); },
       "<size=125%><sprite index=0><space=-0.3em><size=100%>25"},
      {"level", [&] { row->level.Value(3); }, [&] { return rowView->level->text(); },
       "<color=#ABABAB>Level  <color=#414141>3"},
      {"row name", [&] { row->name.Value("Speed"); }, [&] { return rowView->name->text(); }, "Speed"},
      {"range", [&] { map.range.Value("1234"); }, [&] { return view->globalMapGameScreen->range->text(); },
       "1234 <color=#818181>MILES"},
      {"reward value", [&] { result.rewardValue.Value(240); },
       [&] { return view->globalMapGameScreen->attackResultWidget->rewardCoins->text(); },
       "<size=130%><sprite index=0><space=-0.3em><size=100%>240"},
      {"earned coins",
       [&] {
         // The tile count goes first because writing it draws nothing: the whole line is drawn by
         // the write to earnedCoins. In the other order the line would end in the old count
         // instead of 7.
         result.territoryAmount.Value(7);
         result.earnedCoins.Value(120);
       },
       [&] { return view->globalMapGameScreen->attackResultWidget->earnedCoins->text(); },
       "<size=125%><sprite index=0><space=-0.3em><size=100%>120<space=0.2em><size=65%>for<space=0.87em>"
       "<size=115%><sprite index=12><size=100%><space=-0.5em>7"},
  };
  for (const Case& c : cases) {
    c.write();
    EXPECT_EQ(c.shown(), c.expected) << c.what;
  }
}

TEST_F(Formats, EarningsLineKeepsTheTileCountOfItsLastDraw) {
  service->ConstructGlobalGameScreen();
  auto& result = *service->globalMapGameScreenViewData->attackResultViewData;
  auto& widget = *view->globalMapGameScreen->attackResultWidget;
  result.territoryAmount.Value(3);
  result.earnedCoins.Value(50);
  const std::string drawn = widget.earnedCoins->text();
  result.territoryAmount.Value(9);  // stored, not drawn
  // The widget takes over the new count at once, yet its label still ends in 3 until the coins are
  // written again.
  EXPECT_EQ(widget.territoryAmount, 9);
  EXPECT_EQ(widget.earnedCoins->text(), drawn);
  // The coins are the same 50 as before, and the write still draws, which is what brings the
  // stored 9 into the line. A shortcut that skips equal values would leave the old count on
  // screen.
  result.earnedCoins.Value(50);
  EXPECT_NE(widget.earnedCoins->text().find("<space=-0.5em>9"), std::string::npos);
}

TEST_F(Formats, WidgetNumbersAndHealth) {
  GameObject* silo = engine.CreateObject("Silo");
  RocketStatsWidget* rocket = BuildRocketStatsWidget(engine, silo);
  auto stats = std::make_shared<RocketStatsViewData>();
  rocket->Construct(stats);
  EXPECT_EQ(rocket->distanceValue->text(), "");  // nothing until the first write
  // Distances and radii go through the short number form before the unit is added, so 1.0f reads
  // "1 mi" and not "1.0 mi", while 2.5f keeps its fraction.
  stats->distance.Value(1.0f);
  stats->radius.Value(2.5f);
  stats->damage.Value(12.0f);
  EXPECT_EQ(rocket->distanceValue->text(), "1 mi");
  EXPECT_EQ(rocket->radiusValue->text(), "2.5 mi");
  EXPECT_EQ(rocket->damageValue->text(), "12 hp");

  GameObject* city = engine.CreateObject("City");
  CityStatsWidget* cityWidget = BuildCityStatsWidget(engine, city);
  auto cityData = std::make_shared<CityStatsViewData>();
  cityWidget->Construct(cityData);
  const struct {
    HealthValue value;
    const char* text;
  } healths[] = {{{0, 0}, "0/0"}, {{35, 120}, "35/120"}};
  for (const auto& h : healths) {
    cityData->healthValue.Value(h.value);
    EXPECT_EQ(cityWidget->health->text(), h.text);
  }
  cityData->reward.Value(40);
  EXPECT_EQ(cityWidget->reward->text(), "<size=120%><sprite index=1><space=-0.4em><size=100%>40");
  cityData->healthProgressValue.Value(0.25f);
  EXPECT_FLOAT_EQ(cityWidget->healthBar->value(), 0.25f);  // at once
  testing_support::Step(engine, 1);
  EXPECT_FLOAT_EQ(cityWidget->healthBar->value(), 0.25f);  // and stays: no animation
  // One flag drives two objects in opposite directions: showing the health panel hides the reward
  // bubble.
  cityData->showHealth.Value(true);
  EXPECT_TRUE(Visible(cityWidget->healthPanel.Get()));
  EXPECT_FALSE(Visible(cityWidget->rewardBubble.Get()));
}

TEST_F(Formats, SameValueTwiceRedrawsTwice) {
  service->ConstructIdleGameScreen();
  auto& label = *view->idleGameScreen->soft;
  // The revision is read after the screen is constructed, so draws made during construction do not
  // count and the two writes must add exactly two.
  const int before = label.revision();
  service->idleGameScreenViewData->softMoney.Value(10);
  service->idleGameScreenViewData->softMoney.Value(10);
  EXPECT_EQ(label.revision(), before + 2);
}

TEST_F(Formats, NewRocketRecordHoldsOnes) {
  RocketStatsViewData data;
  for (auto* field : {&data.distance, &data.radius, &data.damage, &data.distanceProgress, &data.radiusProgress,
                      &data.damageProgress}) {
    EXPECT_FLOAT_EQ(field->Value(), 1.0f);
  }
}

TEST_F(Formats, RocketBarRestartsFromWhereItIsOnANewValue) {
  GameObject* silo = engine.CreateObject("Silo");
  RocketStatsWidget* rocket = BuildRocketStatsWidget(engine, silo);
  auto stats = std::make_shared<RocketStatsViewData>();
  rocket->Construct(stats);
  testing_support::Step(engine, 1);
  stats->distanceProgress.Value(0.0f);  // from 1 towards 0
  testing_support::Step(engine, 12);    // 0.2 s of 0.5
  const float midway = rocket->distanceProgress->value();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  stats->distanceProgress.Value(1.0f);
  EXPECT_FLOAT_EQ(rocket->distanceProgress->value(), midway);  // stopped where it was
  // The second move gets a full 0.5 s of its own, not what was left of the first. At 60 frames a
  // second, 29 frames are about 0.483 s, so the bar is still short of 1; two more make about 0.517
  // s and it has arrived.
  testing_support::Step(engine, 29);                           // not yet 0.5 s
  EXPECT_LT(rocket->distanceProgress->value(), 1.0f);
  testing_support::Step(engine, 2);
  EXPECT_FLOAT_EQ(rocket->distanceProgress->value(), 1.0f);
}

}  // namespace
