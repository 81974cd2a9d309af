/*
 * Drives the screens and the upgrade window through their view data and checks which objects
 * exist, are visible and react to clicks. Data flows from a write on a record to the subscribed
 * view; taps flow back through the input system to the action stored in the record. Views of lists
 * are created and destroyed as lists are written, so several tests step a frame to let destruction
 * finish before counting children or subscribers. Visibility is judged through the whole
 * hierarchy, which is why a test opens the window or screen before looking inside it.
 */
#include <gtest/gtest.h>

#include "UITestFixture.hpp"
#include "engine/ui/Image.hpp"

using namespace game;
using engine::GameObject;
using engine::ui::Button;
using game_ui_tests::UIFixture;

namespace {

class Views : public UIFixture {
 protected:
  // Constructing the services' parts creates the records that window() and the tests dereference,
  // so this has to come first. It also leaves the lab screen as the one shown.
  Views() {
    service->ConstructIdleGameScreen();
    service->ConstructUpgradeWindow();
  }
  UpgradeWindowViewData& window() { return *service->upgradeWindowViewData; }
  // Pages count from zero: tab1Upgrades fills page 0 and tab3Upgrades fills page 2.
  GameObject& Page(int index) { return *view->upgradeWindow->tabs[static_cast<size_t>(index)]->container; }

  // Values are stored without notifying anyone, so a view shows them only after it is constructed
  // on the record or the value is refreshed.
  static std::shared_ptr<UpgradeItemViewData> Row(int level, int price) {
    auto row = std::make_shared<UpgradeItemViewData>();
    row->level.SetWithoutRefresh(level);
    row->price.SetWithoutRefresh(price);
    return row;
  }
  // isUnlocked is left at its default, so a group made here starts locked, which the lock test
  // relies on.
  static std::shared_ptr<UpgradesContainerItemViewData> Group(const std::string& name, UpgradeItemList rows) {
    auto group = std::make_shared<UpgradesContainerItemViewData>();
    group->name.SetWithoutRefresh(name);
    group->upgradeItemsViewData.SetWithoutRefresh(std::move(rows));
    return group;
  }
  // What the upgraders do after writing a list: every group and row value is refreshed.
  static void RefreshAll(const UpgradeGroupList& groups) {
    for (const auto& g : groups) {
      g->isUnlocked.Refresh();
      g->name.Refresh();
      g->icon.Refresh();
      g->upgradeItemsViewData.Refresh();
      // Rows are refreshed after the list that holds them, so row views made by the list's refresh
      // are there to receive the values.
      for (const auto& r : g->upgradeItemsViewData.Value()) {
        r->level.Refresh();
        r->name.Refresh();
        r->price.Refresh();
        r->isMaxLevel.Refresh();
        r->showRewarded.Refresh();
      }
    }
  }
};

TEST_F(Views, WritingAnActionTwiceLeavesExactlyOneClickHandler) {
  service->ConstructGlobalGameScreen();  // the map screen's buttons exist in the same tree
  auto& map = *service->globalMapGameScreenViewData;
  auto& result = *map.attackResultViewData;
  auto row = std::make_shared<UpgradeItemViewData>();
  auto* rowView = engine.Instantiate(kUpgradeRowTemplate)->GetComponent<UpgradeItemView>();
  rowView->Construct(row);
  auto& idle = *service->idleGameScreenViewData;
  auto* widget = view->globalMapGameScreen->attackResultWidget.Get();

  struct Case {
    const char* what;
    std::function<void(Action)> write;
    std::vector<Button*> buttons;
  };
  // Some actions are wired to several buttons, such as the window's close button and its
  // background, so one write has to replace the handler on each of them.
  const std::vector<Case> cases = {
      {"upgradesShow", [&](Action a) { idle.upgradesShow.Value(a); }, {view->idleGameScreen->upgradesShow.Get()}},
      {"onAttack", [&](Action a) { map.onAttack.Value(a); }, {view->globalMapGameScreen->attack.Get()}},
      {"back", [&](Action a) { map.back.Value(a); }, {view->globalMapGameScreen->back.Get()}},
      {"close",
       [&](Action a) { window().close.Value(a); },
       {view->upgradeWindow->close.Get(), view->upgradeWindow->backgroundBtn.Get()}},
      {"upgrade", [&](Action a) { row->upgrade.Value(a); }, {rowView->upgrade.Get()}},
      {"upgradeReward", [&](Action a) { row->upgradeReward.Value(a); }, {rowView->upgradeRewarded.Get()}},
      {"continueAction",
       [&](Action a) { result.continueAction.Value(a); },
       {widget->continueBtn.Get(), widget->backgroundBtn.Get(), widget->continueFirstBtn.Get()}},
      {"rewardAction", [&](Action a) { result.rewardAction.Value(a); }, {widget->rewardBtn.Get()}},
  };
  for (const Case& c : cases) {
    // The handlers hold references to these counters, which live for one pass of the loop. A case
    // must therefore click only its own buttons, never those of an earlier case.
    int sceneHandler = 0, first = 0, second = 0;
    for (Button* b : c.buttons) b->AddListener([&] { ++sceneHandler; });  // authored in the scene
    c.write([&] { ++first; });
    c.write([&] { ++second; });
    for (Button* b : c.buttons) {
      EXPECT_EQ(b->ListenerCount(), 1u) << c.what;
      // A button is active only if all its parents are, and the cases span screens that are not
      // shown together, so the whole chain is switched on before the click.
      for (engine::Transform* t = &b->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
      b->Click();
    }
    EXPECT_EQ(sceneHandler, 0) << c.what;
    EXPECT_EQ(first, 0) << c.what;
    // Each button must fire the second action once: three clicks are counted for continueAction,
    // two for close and one for an action with a single button.
    EXPECT_EQ(second, static_cast<int>(c.buttons.size())) << c.what;
  }
}

TEST_F(Views, SameGroupListTwiceLeavesOneViewPerGroup) {
  const UpgradeGroupList groups = {Group("Fuel factory", {Row(1, 25), Row(2, 50)}), Group("Rocket", {Row(1, 10)})};
  window().tab1Upgrades.Value(groups);
  // The second write must replace the views of the first and not add to them; with two groups,
  // four live children would mean that the old ones stayed.
  window().tab1Upgrades.Value(groups);
  RefreshAll(groups);
  testing_support::Step(engine, 1);
  const auto views = LiveChildren(Page(0));
  ASSERT_EQ(views.size(), 2u);
  for (size_t i = 0; i < views.size(); ++i) {
    auto* groupView = views[i]->GetComponent<UpgradesContainerItemView>();
    // Compares the shared pointers, so the view must hold the very record from the list, in the
    // list's order, and not a copy with equal values.
    EXPECT_EQ(groupView->data(), groups[i]);
    EXPECT_EQ(groupView->name->text(), groups[i]->name.Value());
    EXPECT_EQ(LiveChildren(*groupView->upgradeItemsContainer).size(), groups[i]->upgradeItemsViewData.Value().size());
  }
  // Only the live views draw: one subscriber per field of each record.
  EXPECT_EQ(groups[0]->name.onChange.Count(), 1u);
  // One write must redraw the label once. A view subscribed twice to the same field would raise
  // the revision by two.
  const int before = views[0]->GetComponent<UpgradesContainerItemView>()->name->revision();
  groups[0]->name.Value("Fuel factory 2");
  EXPECT_EQ(views[0]->GetComponent<UpgradesContainerItemView>()->name->revision(), before + 1);
  EXPECT_TRUE(LiveChildren(Page(1)).empty());  // other pages untouched
}

TEST_F(Views, LockedGroupShowsOnlyItsLockAndUnlockingNeedsNoRebuild) {
  auto group = Group("Warhead lab", {Row(1, 25)});
  group->icon.SetWithoutRefresh(engine::ui::Sprite{4});
  window().tab1Upgrades.Value({group});
  RefreshAll({group});
  testing_support::Step(engine, 1);
  auto* groupView = LiveChildren(Page(0)).at(0)->GetComponent<UpgradesContainerItemView>();
  // The row's address is kept to compare after unlocking. A rebuilt row would look the same but be
  // another object.
  GameObject* rowObject = LiveChildren(*groupView->upgradeItemsContainer).at(0);

  // The window and the right tab have to be open, or the checks for hidden parts would pass merely
  // because a parent is inactive.
  window().isActive.Value(true);
  window().activeTabIndex.Value(0);
  EXPECT_TRUE(Visible(groupView->lockUpgrade.Get()));
  EXPECT_TRUE(Visible(groupView->icon));
  EXPECT_EQ(groupView->icon->sprite.index, 4);
  EXPECT_FALSE(Visible(groupView->name));
  EXPECT_FALSE(Visible(rowObject));

  group->isUnlocked.Value(true);
  EXPECT_FALSE(Visible(groupView->lockUpgrade.Get()));
  EXPECT_TRUE(Visible(groupView->name));
  EXPECT_TRUE(Visible(rowObject));
  testing_support::Step(engine, 1);
  EXPECT_EQ(LiveChildren(*groupView->upgradeItemsContainer).at(0), rowObject);  // the same row view
}

TEST_F(Views, MaximumLevelRowShowsOnlyItsMark) {
  // The level stays 5 throughout: the row switches its look on the isMaxLevel flag and does not
  // work it out from the level.
  auto row = Row(5, 999);
  auto* rowView = engine.Instantiate(kUpgradeRowTemplate)->GetComponent<UpgradeItemView>();
  rowView->Construct(row);
  row->showRewarded.Value(true);
  row->isMaxLevel.Value(false);
  EXPECT_TRUE(Visible(rowView->upgrade));
  EXPECT_TRUE(Visible(rowView->upgradeRewarded));
  EXPECT_FALSE(Visible(rowView->maxLevelPanel.Get()));

  row->isMaxLevel.Value(true);
  row->showRewarded.Value(false);  // what the upgraders write at the last level
  EXPECT_TRUE(Visible(rowView->maxLevelPanel.Get()));
  EXPECT_FALSE(Visible(rowView->upgrade));
  EXPECT_FALSE(Visible(rowView->upgradeRewarded));
}

TEST_F(Views, TabButtonsSelectAPageAndColourTheTabs) {
  window().isActive.Value(true);
  auto& w = *view->upgradeWindow;
  const Button* tabButtons[3] = {w.tabBtn1.Get(), w.tabBtn2.Get(), w.tabBtn3.Get()};
  const engine::ui::Label* labels[3] = {w.textBtn1.Get(), w.textBtn2.Get(), w.textBtn3.Get()};
  // The order covers a jump to the last tab, a jump back to the first, a neighbour, and a second
  // tap on the tab already selected, which must leave it selected.
  for (int selected : {2, 0, 1, 1}) {
    Tap(*tabButtons[selected]);
    EXPECT_EQ(window().activeTabIndex.Value(), selected);
    // Checks all three tabs after each tap, so a page or colour left over from the previous
    // selection is noticed.
    for (int i = 0; i < 3; ++i) {
      const bool on = i == selected;
      EXPECT_EQ(Visible(w.tabs[static_cast<size_t>(i)]), on);
      EXPECT_EQ(tabButtons[i]->image()->color, on ? engine::Color(1.0f) : UpgradeWindow::kTabColor);
      EXPECT_EQ(labels[i]->color, on ? UpgradeWindow::kSelectedLabelColor : engine::Color(1.0f));
    }
  }
  // Closing and reopening keeps the tab.
  window().isActive.Value(false);
  window().isActive.Value(true);
  // Tab 1 was the last one tapped, so its page must be back without another write to
  // activeTabIndex.
  EXPECT_TRUE(Visible(w.tabs[1]));
}

TEST_F(Views, UpgradeButtonOpensTheWindowByATap) {
  auto& idle = *service->idleGameScreenViewData;
  idle.upgradesShow.Value([this] { window().isActive.Value(true); });
  window().isActive.Value(false);

  idle.showUpgradeButton.Value(false);
  EXPECT_FALSE(Visible(view->idleGameScreen->upgradesShow));
  EXPECT_FALSE(Visible(view->idleGameScreen->buttonsPanel.Get()));
  // Aims at where the hidden button would be. Its action opens the window, so a window that stays
  // closed shows that the button did not react.
  Tap(*view->idleGameScreen->upgradesShow);  // hidden: nothing to press
  EXPECT_FALSE(Visible(view->upgradeWindow));

  idle.showUpgradeButton.Value(true);
  EXPECT_TRUE(Visible(view->idleGameScreen->buttonsPanel.Get()));
  Tap(*view->idleGameScreen->upgradesShow);
  EXPECT_TRUE(Visible(view->upgradeWindow));

  // The window's background closes it, and the tap does not fall through to the screen below.
  int opened = 0;
  // The opening action is replaced by a counter, so a tap that also reached the screen below would
  // show up as a count.
  idle.upgradesShow.Value([&] { ++opened; });
  window().close.Value([this] { window().isActive.Value(false); });
  TapAt({20, 20});  // beside the panel
  EXPECT_FALSE(Visible(view->upgradeWindow));
  EXPECT_EQ(opened, 0);
}

TEST_F(Views, ScreenHolderSwitchesScreensAndControlPanel) {
  // The lab screen is already up because the fixture constructed it. Switching to the map and back
  // then shows that each construct call hides the other screen and that the control panel goes
  // with the lab.
  EXPECT_TRUE(Visible(view->idleGameScreen));
  EXPECT_TRUE(Visible(view->controlPanel.Get()));
  EXPECT_FALSE(Visible(view->globalMapGameScreen));
  service->ConstructGlobalGameScreen();
  EXPECT_TRUE(Visible(view->globalMapGameScreen));
  EXPECT_FALSE(Visible(view->controlPanel.Get()));
  EXPECT_FALSE(Visible(view->idleGameScreen));
  service->ConstructIdleGameScreen();
  EXPECT_TRUE(Visible(view->idleGameScreen));
  EXPECT_TRUE(Visible(view->controlPanel.Get()));
  EXPECT_FALSE(Visible(view->globalMapGameScreen));
}

TEST_F(Views, MapScreenShowsWhatItIsTold) {
  service->ConstructGlobalGameScreen();
  auto& map = *service->globalMapGameScreenViewData;
  auto& screen = *view->globalMapGameScreen;
  struct Case {
    ReactiveData<bool>* flag;
    GameObject* object;
  };
  const Case cases[] = {{&map.showAttack, &screen.attack->gameObject()},
                        {&map.showSwipeTutor, screen.swipeTutor.Get()},
                        {&map.showBack, &screen.back->gameObject()},
                        {&map.showAim, screen.aim.Get()},
                        {&map.showOutOfRangeMessage, screen.outOfRangeMsg.Get()}};
  for (const Case& c : cases) {
    // Each flag is written false and then true, so the result does not depend on how the object
    // started, and a flag that does nothing fails one of the two checks.
    c.flag->Value(false);
    EXPECT_FALSE(Visible(c.object)) << c.object->name();
    c.flag->Value(true);
    EXPECT_TRUE(Visible(c.object)) << c.object->name();
  }
  map.aimSize.Value(240.0f);
  EXPECT_EQ(screen.aim->GetComponent<engine::ui::RectTransform>()->rect().width, 240.0f);
  map.aimDotsRadius.Value(150.0f);
  EXPECT_EQ(screen.aimRadiusGenerator->numberRadiusElement, 12);

  auto& result = *map.attackResultViewData;
  auto& widget = *screen.attackResultWidget;
  result.isActive.Value(true);
  // This flag swaps two buttons: the reward button gives way to the first-time continue button,
  // and comes back when the flag is cleared.
  result.showFirstContinue.Value(true);
  EXPECT_FALSE(Visible(widget.rewardBtn));
  EXPECT_TRUE(Visible(widget.continueFirstBtn));
  int continued = 0;
  result.continueAction.Value([&] { ++continued; });
  Tap(*widget.continueBtn);
  TapAt({20, 20});  // the shade beside the panel
  // One from the continue button and one from the shade, which share the action.
  EXPECT_EQ(continued, 2);
  result.showFirstContinue.Value(false);
  EXPECT_TRUE(Visible(widget.rewardBtn));
  EXPECT_FALSE(Visible(widget.continueFirstBtn));
}

TEST_F(Views, DisposeStopsTheLabScreenAndIsHarmlessOnTheMap) {
  auto& idle = *service->idleGameScreenViewData;
  service->Dispose();
  // Read after Dispose, so a draw made while disposing would not be mistaken for a reaction to the
  // write below.
  const int before = view->idleGameScreen->soft->revision();
  idle.softMoney.Value(99);
  idle.rocketStatsViewData->distance.Value(3.0f);
  EXPECT_EQ(view->idleGameScreen->soft->revision(), before);
  // Disposing must reach the nested rocket record too, not only the fields of the screen itself.
  EXPECT_FALSE(idle.rocketStatsViewData->distance.onChange.HasSubscribers());

  // A second service on the same view constructs only the map, so its lab record stays null and
  // Dispose has to cope with that.
  UIService mapService(view);
  mapService.ConstructGlobalGameScreen();
  mapService.Dispose();  // nothing to dispose there
  EXPECT_EQ(mapService.idleGameScreenViewData, nullptr);
}

TEST_F(Views, DestroyedViewsLeaveTheirRecordsWithoutSubscribers) {
  // The test keeps its own pointer to the group, so the record outlives its view and its
  // subscriber lists can still be inspected.
  auto group = Group("Saltpeter mine", {Row(1, 5)});
  window().tab3Upgrades.Value({group});
  testing_support::Step(engine, 1);
  window().tab3Upgrades.Value({});  // the page is cleared; the old record is not in the new list
  testing_support::Step(engine, 1);
  EXPECT_FALSE(group->name.onChange.HasSubscribers());
  // The rows hang below the group's view, so clearing the page must release their subscriptions as
  // well.
  EXPECT_FALSE(group->upgradeItemsViewData.Value()[0]->price.onChange.HasSubscribers());
  group->name.Value("still safe to write");
}

}  // namespace
