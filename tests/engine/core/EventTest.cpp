/*
 * Pins down how an event keeps and calls its subscribers: in order of subscription, with removal
 * by target and handler, by function or by token. Handlers write into a journal of strings, and
 * the tests compare the whole journal, so a missing call, an extra call and a wrong order all
 * show. The later tests cover changes made while a notification is running, a subscriber that
 * throws, and an event with nobody listening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.hpp"

using engine::Event;

namespace {

// Has two handlers of the same signature, so a test can tell whether removal looks at the handler
// as well as the object. The journal is borrowed and must outlive the listener's calls.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { journal->push_back(name + " other:" + std::to_string(value)); }
};

// A plain function has no object to carry its journal, so it goes through this pointer, which a
// test must set before invoking the event.
std::vector<std::string>* gFreeJournal = nullptr;
void FreeHandler(int value) { gFreeJournal->push_back("free:" + std::to_string(value)); }

}  // namespace

TEST(Event, CallsSubscribersInOrder) {
  std::vector<std::string> journal;
  Listener a{"a", &journal}, b{"b", &journal};
  Event<int> event;
  // b subscribes first although a was created first, so the expected order can come only from
  // subscribing.
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  event.Invoke(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:1", "a:1"}));
}

TEST(Event, RemovalMatchesTargetAndHandler) {
  std::vector<std::string> journal;
  Listener a{"a", &journal}, b{"b", &journal};
  Event<int> event;
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnOther);
  event.Subscribe(&b, &Listener::OnValue);
  event.Unsubscribe(&a, &Listener::OnValue);  // not a's other handler, not b's
  event.Unsubscribe(&b, &Listener::OnOther);  // never subscribed: nothing
  event.Invoke(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a other:2", "b:2"}));
}

TEST(Event, RemovingADuplicateTakesTheMostRecent) {
  std::vector<std::string> journal;
  Listener a{"a", &journal}, b{"b", &journal};
  Event<int> event;
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  // The list is a, b, a. Taking the last entry leaves a, b; taking the first would leave b, a and
  // reverse the journal.
  event.Unsubscribe(&a, &Listener::OnValue);
  event.Invoke(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST(Event, FreeFunctionsAndTokens) {
  std::vector<std::string> journal;
  gFreeJournal = &journal;
  Event<int> event;
  event.Subscribe(&FreeHandler);
  // A lambda has no target or function address to unsubscribe by, so the token returned by Add is
  // kept to remove it.
  const auto token = event.Add([&](int v) { journal.push_back("lambda:" + std::to_string(v)); });
  event.Invoke(1);
  event.Remove(token);
  event.Unsubscribe(&FreeHandler);
  event.Invoke(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"free:1", "lambda:1"}));
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ChangesDuringANotificationApplyFromTheNextOne) {
  std::vector<std::string> journal;
  Event<int> event;
  Listener late{"late", &journal};
  // Declared ahead of the first handler, which captures it by reference; the real token is stored
  // after the second Add and read only when the event is invoked.
  engine::EventToken second = 0;
  event.Add([&](int v) {
    journal.push_back("first:" + std::to_string(v));
    event.Remove(second);                      // still called this time
    event.Subscribe(&late, &Listener::OnValue);  // not called this time
  });
  second = event.Add([&](int v) { journal.push_back("second:" + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "second:1"}));
  journal.clear();
  event.Invoke(2);
  // In this round the first handler removes a token that is already gone, which does nothing, and
  // subscribes late once more. That new entry waits for a third round, so late appears once.
  EXPECT_EQ(journal, (std::vector<std::string>{"first:2", "late:2"}));
}

TEST(Event, AFailingSubscriberStopsTheNotification) {
  Event<int> event;
  int after = 0;
  event.Add([](int) { throw std::runtime_error("fail"); });
  event.Add([&](int) { ++after; });
  // The exception reaches the caller of Invoke, and subscribers after the failing one are not
  // called.
  EXPECT_THROW(event.Invoke(1), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST(Event, InvokingWithoutSubscribersDoesNothing) {
  Event<int> event;
  EXPECT_NO_THROW(event.Invoke(1));
  event.Add([](int) {});
  event.Clear();
  EXPECT_FALSE(event.HasSubscribers());
}
