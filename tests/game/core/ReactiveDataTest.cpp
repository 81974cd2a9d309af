/*
 * Pins down when a held value is passed on to its subscribers. Writing through Value notifies on
 * each write, SetWithoutRefresh stores silently, and Refresh delivers the current value.
 * Subscribers are either an object with a member function, which can be removed as a pair, or a
 * plain callable. The tests record deliveries in a list, so both their number and their order are
 * checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/ReactiveData.hpp"

using game::ReactiveData;

namespace {

struct MoneyView {
  std::vector<int> drawn;
  void OnMoney(const int& value) { drawn.push_back(value); }
  void OnMoneyTwice(const int& value) { drawn.push_back(value * 2); }
};

}  // namespace

TEST(ReactiveData, EveryWriteNotifiesAlsoAnEqualValue) {
  ReactiveData<int> money;
  MoneyView view;
  money.Subscribe(&view, &MoneyView::OnMoney);
  money.Value(5);
  money.Value(5);
  EXPECT_EQ(view.drawn, (std::vector<int>{5, 5}));
  EXPECT_EQ(money.Value(), 5);
}

TEST(ReactiveData, SubscribeAloneDeliversNothing) {
  ReactiveData<int> money(42);
  MoneyView view;
  money.Subscribe(&view, &MoneyView::OnMoney);
  EXPECT_TRUE(view.drawn.empty());
  money.Refresh();
  EXPECT_EQ(view.drawn, (std::vector<int>{42}));
}

TEST(ReactiveData, SetWithoutRefreshThenRefreshDeliversOnce) {
  ReactiveData<std::string> name;
  std::vector<std::string> seen;
  name.Subscribe([&](const std::string& v) { seen.push_back(v); });
  name.SetWithoutRefresh("Speed");
  EXPECT_TRUE(seen.empty());
  name.Refresh();
  EXPECT_EQ(seen, (std::vector<std::string>{"Speed"}));
}

// Nobody can subscribe before the constructor ends, so its refresh reaches no one and must simply
// do no harm.
TEST(ReactiveData, ConstructionWithRefreshHasNobodyToTell) {
  ReactiveData<float> distance(2.5f, true);
  EXPECT_FLOAT_EQ(distance.Value(), 2.5f);
  EXPECT_NO_THROW(distance.Refresh());
}

// A subscription is identified by object and handler together: after the removal, a still hears 3
// through OnMoneyTwice and records 6, while b is untouched.
TEST(ReactiveData, UnsubscribeByTargetAndHandler) {
  ReactiveData<int> money;
  MoneyView a, b;
  money.Subscribe(&a, &MoneyView::OnMoney);
  money.Subscribe(&a, &MoneyView::OnMoneyTwice);
  money.Subscribe(&b, &MoneyView::OnMoney);
  money.Unsubscribe(&a, &MoneyView::OnMoney);
  money.Unsubscribe(&b, &MoneyView::OnMoneyTwice);  // never subscribed: nothing happens
  money.Value(3);
  EXPECT_EQ(a.drawn, (std::vector<int>{6}));
  EXPECT_EQ(b.drawn, (std::vector<int>{3}));
}

TEST(ReactiveData, UnsubscribeAllThenSubscribeAgainWorksLikeNew) {
  ReactiveData<int> money;
  MoneyView view;
  money.Subscribe(&view, &MoneyView::OnMoney);
  money.UnsubscribeAll();
  money.Value(1);
  EXPECT_TRUE(view.drawn.empty());
  money.Subscribe(&view, &MoneyView::OnMoney);
  money.Value(2);
  EXPECT_EQ(view.drawn, (std::vector<int>{2}));
}

TEST(ReactiveData, HoldsActionsAndTheirLatestWriteWins) {
  ReactiveData<std::function<void()>> onClick;
  int bound = 0;
  std::function<void()> current;
  onClick.Subscribe([&](const std::function<void()>& action) {
    current = action;
    ++bound;
  });
  int pressed = 0;
  onClick.Value([&] { pressed += 1; });
  onClick.Value([&] { pressed += 10; });
  // Runs the action delivered last, so pressed becomes 10 and not 11, although both writes were
  // delivered.
  current();
  EXPECT_EQ(bound, 2);
  EXPECT_EQ(pressed, 10);
}
