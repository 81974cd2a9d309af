/*
 * Moves the camera after a target and lends it to other targets for timed shows. Each show
 * remembers the target it found, switches to its own, runs its actions on cue and puts the
 * remembered target back when its time is over. Shows run independently, so when they overlap, the
 * one that ends last decides where the camera stays.
 */
#include <gtest/gtest.h>

#include "game/lab/FollowCamera.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using lab_test::Lab;

namespace {

// A lab whose camera follows the worker, with two more places to show. The orthographic size is
// set before FollowCamera is added, since the component's cameraSize is expected to equal it
// before any step has run.
struct CameraLab : Lab {
  game::FollowCamera* follow = nullptr;
  Transform* worker = nullptr;
  Transform* first = nullptr;
  Transform* second = nullptr;

  CameraLab() {
    camera->orthographicSize = 9.0f;
    follow = camera->gameObject().AddComponent<game::FollowCamera>();
    worker = &character->transform();
    first = &engine.CreateObject("First place")->transform();
    first->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    second = &engine.CreateObject("Second place")->transform();
    second->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    follow->target = worker;
  }
};

}  // namespace

TEST(FollowCameraTest, GlidesAfterItsTargetByItsSpeedKeepingItsOrientation) {
  CameraLab lab;
  EXPECT_FLOAT_EQ(lab.follow->cameraSize, 9.0f);
  lab.follow->speed = 10.0f;  // a fifth of the way per 0.02 s step
  lab.follow->offset = Vector3(0.0f, 10.0f, -10.0f);
  const Quaternion orientation = lab.camera->transform().rotation();
  const Vector3 goal = lab.worker->position() + lab.follow->offset;
  const Vector3 start = lab.camera->transform().position();
  lab.Step(1);
  EXPECT_NEAR(math::Distance(lab.camera->transform().position(), start + (goal - start) * 0.2f), 0.0f, 1e-3f);
  // Each step leaves 0.8 of the remaining distance, so after 100 more steps practically nothing is
  // left.
  lab.Step(100);
  EXPECT_NEAR(math::Distance(lab.camera->transform().position(), goal), 0.0f, 1e-3f);
  EXPECT_EQ(lab.camera->transform().rotation(), orientation);

  // With speed 0 the camera covers no part of the way, so it stays at the old goal although the
  // worker has moved.
  lab.follow->speed = 0.0f;
  lab.worker->SetPosition(Vector3(5.0f));
  lab.Step(10);
  EXPECT_NEAR(math::Distance(lab.camera->transform().position(), goal), 0.0f, 1e-3f);
}

TEST(FollowCameraTest, AShowCallsItsActionsOnCueAndGivesTheCameraBack) {
  CameraLab lab;
  std::vector<std::string> calls;
  // The show lasts 1.75 s with the delayed action at 0.5 s. The "before" action runs inside the
  // call itself, although it is passed after the delayed one.
  lab.follow->ShowNewTargetForSeconds(
      lab.first, 1.75f, 0.5f, [&] { calls.push_back("delayed"); }, [&] { calls.push_back("before"); },
      [&] { calls.push_back("after"); });
  EXPECT_EQ(calls, std::vector<std::string>{"before"});
  EXPECT_EQ(lab.follow->target.Get(), lab.first);
  // Step 24 is 0.48 s, just before the cue, and step 26 is 0.52 s, just after it. Likewise step 86
  // is 1.72 s and step 91 is 1.82 s, on either side of the end.
  lab.Step(24);
  EXPECT_EQ(calls.size(), 1u);
  lab.Step(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "delayed"}));
  lab.follow->target = lab.second;  // a direct change during a show does not last
  lab.Step(60);
  EXPECT_EQ(calls.size(), 2u);
  lab.Step(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "delayed", "after"}));
  EXPECT_EQ(lab.follow->target.Get(), lab.worker);
}

TEST(FollowCameraTest, OverlappingShowsEachGiveBackWhatTheyFound) {
  CameraLab lab;
  lab.follow->ShowNewTargetForSeconds(lab.first, 1.75f, 0.5f);
  lab.Step(10);
  // This show begins at 0.2 s and finds the first place as the target, so that is what it gives
  // back at 1.95 s, even though the first show has returned the camera to the worker at 1.75 s.
  lab.follow->ShowNewTargetForSeconds(lab.second, 1.75f, 0.5f);
  EXPECT_EQ(lab.follow->target.Get(), lab.second);
  lab.Step(80);  // 1.8 s: the first is over
  EXPECT_EQ(lab.follow->target.Get(), lab.worker);
  lab.Step(20);  // the second is over: back to the first place, and it stays there
  EXPECT_EQ(lab.follow->target.Get(), lab.first);
  lab.Step(100);
  EXPECT_EQ(lab.follow->target.Get(), lab.first);
}
