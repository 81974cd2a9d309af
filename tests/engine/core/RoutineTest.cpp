/*
 * Checks when routines start, how their waits count time and frames, and what ends them. Runner
 * holds the sample coroutines, which record their progress in its plain fields; a test starts them
 * on a fresh Engine, steps some frames and reads the fields. Each routine is started through a
 * component, which ties its life to that component's object.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Engine;

namespace {

class Runner : public engine::Component {
 public:
  int stage = 0;
  int conditionChecks = 0;
  bool flag = false;

  engine::Routine WaitThenMark(float seconds) {
    stage = 1;
    co_await engine::WaitSeconds(seconds);
    stage = 2;
  }
  engine::Routine WaitUnscaled(float seconds) {
    // The second argument asks for unscaled time, so this wait goes on while timeScale is 0.
    co_await engine::WaitSeconds(seconds, true);
    stage = 2;
  }
  engine::Routine WaitForFlag() {
    // The condition reads the Runner through this and counts its own calls, which lets a test see
    // how often it is asked.
    co_await engine::WaitUntil([this] {
      ++conditionChecks;
      return flag;
    });
    stage = 2;
  }
  engine::Routine Child() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The child adds 10 and the parent 1, so a stage of 11 shows that both ran to their end once.
    stage += 10;
  }
  engine::Routine Parent() {
    co_await Child();
    stage += 1;
  }
  engine::Routine Throws() {
    // The wait puts the throw inside a later frame rather than inside StartRoutine.
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

Runner* MakeRunner(Engine& world) { return world.CreateObject("runner")->AddComponent<Runner>(); }

}  // namespace

TEST(Routine, RunsToItsFirstWaitAtOnce) {
  Engine world;
  Runner* runner = MakeRunner(world);
  runner->StartRoutine(runner->WaitThenMark(1.0f));
  EXPECT_EQ(runner->stage, 1);
}

TEST(Routine, WaitsSecondsOfGameTime) {
  Engine world;
  Runner* runner = MakeRunner(world);
  runner->StartRoutine(runner->WaitThenMark(0.5f));
  // 24 steps of 0.02 s stay just short of the 0.5 s wait; the 25th reaches it.
  testing_support::Step(world, 24, 0.02f);  // 0.48 s
  EXPECT_EQ(runner->stage, 1);
  testing_support::Step(world, 1, 0.02f);
  EXPECT_EQ(runner->stage, 2);
}

TEST(Routine, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
  Engine world;
  world.time().timeScale = 0.0f;
  Runner* scaled = MakeRunner(world);
  Runner* unscaled = MakeRunner(world);
  scaled->StartRoutine(scaled->WaitThenMark(0.1f));
  unscaled->StartRoutine(unscaled->WaitUnscaled(0.1f));
  // 100 steps make 2 s of unscaled time, far past the 0.1 s wait, but no scaled time at all.
  testing_support::Step(world, 100, 0.02f);
  EXPECT_EQ(scaled->stage, 1);
  EXPECT_EQ(unscaled->stage, 2);
  world.time().timeScale = 1.0f;
  // Five steps would make exactly 0.1 s; the sixth leaves room for float rounding.
  testing_support::Step(world, 6, 0.02f);
  EXPECT_EQ(scaled->stage, 2);
}

TEST(Routine, WaitUntilChecksOncePerFrame) {
  Engine world;
  Runner* runner = MakeRunner(world);
  runner->StartRoutine(runner->WaitForFlag());
  testing_support::Step(world, 3);
  // Three frames give three checks, so starting the routine adds none of its own.
  EXPECT_EQ(runner->conditionChecks, 3);
  runner->flag = true;
  world.Frame(0.02f);
  EXPECT_EQ(runner->stage, 2);
}

TEST(Routine, AwaitingAChildResumesWhenItEnds) {
  Engine world;
  Runner* runner = MakeRunner(world);
  runner->StartRoutine(runner->Parent());
  // The child waits for two frames, so nothing has been added after one. The two further steps let
  // it end and the parent resume.
  testing_support::Step(world, 1);
  EXPECT_EQ(runner->stage, 0);
  testing_support::Step(world, 2);
  EXPECT_EQ(runner->stage, 11);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST(Routine, EndsWithItsObjectAndWithDeactivation) {
  Engine world;
  Runner* destroyed = MakeRunner(world);
  destroyed->StartRoutine(destroyed->WaitThenMark(0.1f));
  Runner* deactivated = MakeRunner(world);
  deactivated->StartRoutine(deactivated->WaitThenMark(0.1f));
  world.Destroy(&destroyed->gameObject());
  deactivated->gameObject().SetActive(false);
  testing_support::Step(world, 20);
  EXPECT_EQ(world.routines().Count(), 0u);
  deactivated->gameObject().SetActive(true);
  testing_support::Step(world, 20);
  EXPECT_EQ(deactivated->stage, 1) << "a routine stopped by deactivation does not come back";
}

TEST(Routine, StopEndsOnlyThatRoutine) {
  Engine world;
  Runner* runner = MakeRunner(world);
  const engine::RoutineId first = runner->StartRoutine(runner->WaitThenMark(0.1f));
  runner->StartRoutine(runner->WaitForFlag());
  // The flag stays false, so the other routine is still waiting and is the one counted below.
  runner->StopRoutine(first);
  EXPECT_FALSE(world.routines().IsRunning(first));
  EXPECT_EQ(world.routines().Count(), 1u);
}

TEST(Routine, AFailureIsLoggedAndEndsTheRoutine) {
  Engine world;
  Runner* runner = MakeRunner(world);
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  runner->StartRoutine(runner->Throws());
  // Step returns normally: the exception is caught by the engine, its text goes to the log and the
  // routine is dropped.
  testing_support::Step(world, 2);
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(world.routines().Count(), 0u);
}
