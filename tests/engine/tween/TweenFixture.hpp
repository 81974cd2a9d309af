#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "tests/support/TestSupport.hpp"

// An engine with a tween manager and one object, stepped in frames of an exact binary length.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.125f;

  void Run(float seconds, float dt = kDt) {
    testing_support::Step(world, static_cast<int>(std::lround(seconds / dt)), dt);
  }

  engine::Engine world;
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  engine::GameObject* object = world.CreateObject("box");
  engine::Transform& box = object->transform();
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
