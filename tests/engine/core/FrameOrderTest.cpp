/*
 * Fixes the order in which a frame runs its stages and how game time drives them. Modules and
 * probe components write into a shared journal or counters, the world is stepped by hand with
 * chosen frame times, and the record is compared with the expected sequence. Further tests cover
 * fixed steps under time scaling, the cut of long frames and the replacing of modules. The last
 * part follows a scene load, where a picture is held back until the new scene has run its first
 * Start and Update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Engine;
using testing_support::ProbeComponent;

namespace {

// Takes part in each stage and notes it. The journal has to be set before the first frame, since
// OnStage writes through it without a check. Fixed steps are also counted, because a frame may
// hold several or none.
struct CountingModule : engine::EngineModule {
  std::vector<std::string>* journal = nullptr;
  int fixedSteps = 0;
  bool RunsAt(engine::FrameStage) const override { return true; }
  void OnStage(engine::FrameStage stage, Engine&) override {
    switch (stage) {
      case engine::FrameStage::Input: journal->push_back("input"); break;
      case engine::FrameStage::FixedStep: ++fixedSteps; journal->push_back("physics"); break;
      case engine::FrameStage::Tweens: journal->push_back("tweens"); break;
      case engine::FrameStage::Animation: journal->push_back("animation"); break;
      case engine::FrameStage::Render: journal->push_back("render"); break;
    }
  }
};

class Journaling : public ProbeComponent {
 public:
  // Waits before it writes, so starting the routine leaves no entry; each entry marks the moment
  // when a frame resumes it. The loop has no end of its own.
  engine::Routine Tick(std::vector<std::string>* journal) {
    while (true) {
      co_await engine::NextFrame();
      journal->push_back("routine");
    }
  }
};

}  // namespace

TEST(FrameOrder, StagesRunInTheDocumentedOrder) {
  Engine world;
  std::vector<std::string> journal;
  auto& module = world.Add<CountingModule>();
  module.journal = &journal;
  auto* probe = world.CreateObject("probe")->AddComponent<Journaling>();
  probe->onStart = [&] { journal.push_back("start"); };
  probe->onFixedUpdate = [&](float) { journal.push_back("fixed"); };
  probe->onUpdate = [&](float) { journal.push_back("update"); };
  probe->onLateUpdate = [&](float) { journal.push_back("late"); };
  probe->StartRoutine(probe->Tick(&journal));

  // 0.02 s is exactly one fixed step, so the fixed part appears once. The component's FixedUpdate
  // comes before the module's physics, and the routine resumes between Update and the tweens.
  world.Frame(0.02f);
  const std::vector<std::string> expected = {"input", "start",     "fixed",     "physics", "update",
                                             "routine", "tweens", "animation", "late",    "render"};
  EXPECT_EQ(journal, expected);
}

// One row of the table below; the expected steps are frames * frameTime * timeScale / 0.02.
struct FixedStepCase {
  float timeScale;
  float frameTime;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedSteps, AsManyAsFitInScaledTime) {
  const FixedStepCase c = GetParam();
  Engine world;
  world.time().timeScale = c.timeScale;
  int steps = 0;
  world.CreateObject("probe")->AddComponent<ProbeComponent>()->onFixedUpdate = [&](float dt) {
    // Scaling time changes how many steps run, never their length: handlers see 0.02 s at each
    // scale.
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
  };
  testing_support::Step(world, c.frames, c.frameTime);
  EXPECT_EQ(steps, c.expectedSteps);
}

// At 60 frames of 1/60 s, 1 s of game time holds 50 steps, so some frames run none. The exact
// count also shows that the time left over is carried from frame to frame without losing a step. A
// scale of 0 stops the steps altogether.
INSTANTIATE_TEST_SUITE_P(TimeScales, FixedSteps,
                         ::testing::Values(FixedStepCase{1.0f, 0.02f, 50, 50},      // one per frame
                                           FixedStepCase{0.5f, 0.02f, 50, 25},      // every other frame
                                           FixedStepCase{2.0f, 0.02f, 50, 100},     // two per frame
                                           FixedStepCase{1.0f, 1.0f / 60.0f, 60, 50},
                                           FixedStepCase{0.0f, 0.02f, 50, 0}));

TEST(FrameOrder, StartRunsOnceBeforeTheFirstUpdate) {
  Engine world;
  std::vector<std::string> journal;
  auto* probe = world.CreateObject("probe")->AddComponent<ProbeComponent>();
  probe->onAwake = [&] { journal.push_back("awake"); };  // already ran inside AddComponent
  probe->onStart = [&] { journal.push_back("start"); };
  probe->onUpdate = [&](float) { journal.push_back("update"); };
  testing_support::Step(world, 3);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "update", "update"}));
}

TEST(FrameOrder, ComponentOnInactiveObjectWaitsForActivation) {
  Engine world;
  auto* object = world.CreateObject("sleeper");
  object->SetActive(false);
  int awake = 0, start = 0, updates = 0;
  // Added while the object is inactive, so the two frames that follow must neither start nor
  // update it.
  auto* probe = object->AddComponent<ProbeComponent>();
  probe->onAwake = [&] { ++awake; };
  probe->onStart = [&] { ++start; };
  probe->onUpdate = [&](float) { ++updates; };
  testing_support::Step(world, 2);
  EXPECT_EQ(updates, 0);
  object->SetActive(true);
  testing_support::Step(world, 2);
  // Start was held back, not lost: it runs once after activation, and both of the frames that
  // follow bring an update.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(updates, 2);
}

TEST(FrameOrder, UpdatesFollowCreationOrder) {
  Engine world;
  std::string order;
  for (char name : std::string("abc")) {
    // The name is captured by value because the loop variable is gone by the time the frame runs;
    // the order string outlives the handlers' calls and is captured by reference.
    world.CreateObject(std::string(1, name))->AddComponent<ProbeComponent>()->onUpdate = [&order, name](float) {
      order += name;
    };
  }
  world.Frame(0.02f);
  EXPECT_EQ(order, "abc");
}

TEST(Time, ScaledAndUnscaled) {
  Engine world;
  world.time().timeScale = 0.5f;
  // Ten frames of 0.1 s make 1 s of real time and, at half speed, 0.5 s of game time; deltaTime is
  // the scaled 0.05 s.
  testing_support::Step(world, 10, 0.1f);
  EXPECT_NEAR(world.time().time, 0.5, 1e-6);
  EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-6);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_EQ(world.time().frameCount, 10);
}

TEST(Time, LongFramesAreCutToTheMaximum) {
  Engine world;
  world.Frame(5.0f);
  // A frame of 5 s counts as the maximum only, so a long stall cannot turn into a huge step of
  // game time.
  EXPECT_NEAR(world.time().deltaTime, world.time().maximumDeltaTime, 1e-6);
}

TEST(Modules, ReplacingAndRemovingAModule) {
  Engine world;
  std::vector<std::string> journal;
  world.Add<CountingModule>().journal = &journal;
  world.Frame(0.02f);
  EXPECT_EQ(world.Get<CountingModule>()->fixedSteps, 1);
  world.Add<CountingModule>().journal = &journal;  // a second one replaces the first
  world.Frame(0.02f);
  // The count is 1 again, not 2: the replacement is a new object with its own counter, which is
  // also why its journal had to be set anew.
  EXPECT_EQ(world.Get<CountingModule>()->fixedSteps, 1);
  world.Remove<CountingModule>();
  EXPECT_EQ(world.Get<CountingModule>(), nullptr);
  journal.clear();
  world.Frame(0.02f);
  EXPECT_TRUE(journal.empty());
  world.Remove<CountingModule>();  // nothing left to remove: nothing happens
  // Removing is done with Remove; setting a null module is refused with an exception.
  EXPECT_THROW(world.Set<CountingModule>(nullptr), std::invalid_argument);
}

namespace {

// Writes "render" into the journal at the render stage when the engine lets the frame be drawn,
// "no render" when it holds the picture back.
struct DrawJournal : engine::EngineModule {
  std::vector<std::string>* journal = nullptr;
  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::Render; }
  // The render stage itself runs in each frame, and a module asks the engine whether the scene is
  // ready to be drawn.
  void OnStage(engine::FrameStage, Engine& engine) override {
    journal->push_back(engine.IsSceneSetUp() ? "render" : "no render");
  }
};

// The two ways a scene can come in: requested from an Update and built later in that frame, or
// built at once while no frame is running.
enum class LoadWay { RequestedDuringAFrame, BuiltBetweenFrames };

}  // namespace

class SceneFirstDrawn : public ::testing::TestWithParam<LoadWay> {};

// A scene built by a frame's scene load (or at once, between frames) is first drawn in the frame
// that ran its first Start and Update; the frames themselves run as they always did.
TEST_P(SceneFirstDrawn, AfterItsFirstStartAndUpdate) {
  Engine world;
  std::vector<std::string> journal;
  world.Add<DrawJournal>().journal = &journal;
  // Registering only stores the builder. The probe is created when the scene is loaded, so its
  // entries cannot appear in the journal before that.
  world.scenes().Register("Next", [&journal](Engine& e, engine::Scene&) {
    auto* probe = e.CreateObject("next probe")->AddComponent<ProbeComponent>();
    probe->onStart = [&journal] { journal.push_back("start"); };
    probe->onUpdate = [&journal](float) { journal.push_back("update"); };
  });
  auto* first = world.CreateObject("first probe")->AddComponent<ProbeComponent>();
  first->onUpdate = [&](float) { journal.push_back("first update"); };
  world.Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first update", "render"}));

  journal.clear();
  if (GetParam() == LoadWay::RequestedDuringAFrame) {
    first->onUpdate = [&](float) {
      journal.push_back("first update");
      // The request does not interrupt the frame. The old scene finishes its update, the new one
      // is built before the render stage, and that stage then finds a scene that has not started
      // yet.
      world.scenes().LoadScene("Next");
    };
    world.Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first update", "no render"}));
  } else {
    // The scene is built before the call returns, but it has run no Start, so it does not count as
    // set up.
    ASSERT_TRUE(world.LoadSceneNow("Next"));
    EXPECT_FALSE(world.IsSceneSetUp());
  }
  const std::int64_t loadedAt = world.time().frameCount;

  journal.clear();
  world.Frame(0.02f);
  // The old scene's probe no longer writes, so its objects are gone. Both ways of loading meet
  // here and must give the same frames from now on.
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "render"}));
  EXPECT_EQ(world.time().frameCount, loadedAt + 1) << "the new scene's first update is the very next frame";
  journal.clear();
  world.Frame(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "render"}));
}

INSTANTIATE_TEST_SUITE_P(LoadWays, SceneFirstDrawn,
                         ::testing::Values(LoadWay::RequestedDuringAFrame, LoadWay::BuiltBetweenFrames));
