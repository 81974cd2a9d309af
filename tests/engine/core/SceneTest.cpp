/*
 * Checks how one scene replaces another: when the switch happens, what survives it and what an
 * unknown name does. Both scenes are registered as builder functions, and the first one hands its
 * object to the test through a Ref, which later tells whether the object still lives. LoadSceneNow
 * switches at once, while LoadScene on the scene manager only takes effect during the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using testing_support::ProbeComponent;

namespace {

class Counter : public engine::Component {
 public:
  int ticks = 0;
  engine::Routine Count() {
    // The loop has no end of its own, so a routine count of 0 after the switch means that the
    // engine stopped it.
    while (true) {
      co_await engine::NextFrame();
      ++ticks;
    }
  }
};

void RegisterTwoScenes(Engine& world, Ref<GameObject>* firstObject) {
  // The builder keeps the pointer and writes through it when the scene is built, so the caller's
  // Ref must still exist then.
  world.scenes().Register("First", [firstObject](Engine& e, engine::Scene&) {
    *firstObject = e.CreateObject("first object");
  });
  world.scenes().Register("Second", [](Engine& e, engine::Scene&) { e.CreateObject("second object"); });
}

}  // namespace

TEST(SceneLoad, TakesEffectAtTheEndOfTheFrameAndEndsTheOldSceneRoutines) {
  Engine world;
  Ref<GameObject> first;
  RegisterTwoScenes(world, &first);
  ASSERT_TRUE(world.LoadSceneNow("First"));
  auto* counter = first->AddComponent<Counter>();
  counter->StartRoutine(counter->Count());
  // The raw pointer can't tell that its component is gone; this Ref turns false.
  Ref<Counter> counterRef(counter);
  world.Frame(0.02f);
  EXPECT_EQ(counter->ticks, 1);

  bool firstSeenInLateUpdate = false;
  // Shows that the old scene still gets its late update in the frame that ends with the switch.
  first->AddComponent<ProbeComponent>()->onLateUpdate = [&](float) { firstSeenInLateUpdate = true; };
  world.scenes().LoadScene("Second");
  EXPECT_EQ(world.activeScene().name(), "First");
  world.Frame(0.02f);
  EXPECT_TRUE(firstSeenInLateUpdate);
  EXPECT_EQ(world.activeScene().name(), "Second");
  EXPECT_FALSE(first);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(world.routines().Count(), 0u);
  EXPECT_NE(world.activeScene().Find("second object"), nullptr);
}

TEST(SceneLoad, ObjectsKeptAcrossScenesSurvive) {
  Engine world;
  Ref<GameObject> first;
  RegisterTwoScenes(world, &first);
  world.LoadSceneNow("First");
  GameObject* manager = world.CreateObject("manager");
  GameObject* child = world.CreateObject("child", &manager->transform());
  world.KeepAcrossScenes(child);  // keeps its whole root
  int updates = 0;
  manager->AddComponent<ProbeComponent>()->onUpdate = [&](float) { ++updates; };
  Ref<GameObject> managerRef(manager), childRef(child);
  world.scenes().LoadScene("Second");
  world.Frame(0.02f);
  world.Frame(0.02f);
  EXPECT_TRUE(managerRef);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(world.IsKeptAcrossScenes(child));
  // One update for the frame of the switch and one for the frame after it: the kept object misses
  // none and gets none twice.
  EXPECT_EQ(updates, 2);
}

TEST(SceneLoad, UnknownNameIsLoggedAndNothingChanges) {
  Engine world;
  Ref<GameObject> first;
  RegisterTwoScenes(world, &first);
  world.LoadSceneNow("First");
  engine::LogCapture log;
  world.scenes().LoadScene("Nowhere");
  world.Frame(0.02f);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(world.activeScene().name(), "First");
  EXPECT_TRUE(first);
  EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
}

TEST(SceneLoad, NotifiesAfterBuilding) {
  Engine world;
  Ref<GameObject> first;
  RegisterTwoScenes(world, &first);
  std::string loaded;
  world.onSceneLoaded.Add([&](const std::string& name) {
    loaded = name;
    // Checked inside the handler, because finding the object at this moment proves that the
    // builder ran before the notice.
    EXPECT_NE(world.activeScene().Find("second object"), nullptr);
  });
  world.LoadSceneNow("Second");
  EXPECT_EQ(loaded, "Second");
}
