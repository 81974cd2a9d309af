/*
 * Checks the ring of dots that AimRadiusGenerator lays round an aim: how many dots a radius gives,
 * where they sit and how a new ring replaces the old one. The fixture puts the generator on an aim
 * object under a canvas and makes that same object the centre. Tests call GenerateRadius and read
 * the dots back from the centre's children. Replaced dots stay among those children until the
 * engine steps, so a test either filters them out with Dots or steps before it counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/map/AimRadiusGenerator.hpp"
#include "game/ui/UIViewBuilder.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using game::AimRadiusGenerator;

namespace {

class AimRing : public ::testing::Test {
 protected:
  AimRing() {
    game::RegisterUITemplates(engine);
    GameObject* canvas = ui::CreateUIObject(engine, "Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    aim = ui::CreateUIObject(engine, "Aim", canvas);
    generator = aim->AddComponent<AimRadiusGenerator>();
    generator->centeAim = aim->GetComponent<ui::RectTransform>();
    generator->radiusElementPrefab = game::kAimDotTemplate;
    generator->halfRadiusElementPrefab = game::kAimHalfDotTemplate;
  }
  // Dots that stay after this frame's destructions.
  std::vector<ui::RectTransform*> Dots(Transform& parent) const {
    std::vector<ui::RectTransform*> out;
    for (Transform* child : parent.children()) {
      if (!child->gameObject().IsDestroying()) out.push_back(child->gameObject().GetComponent<ui::RectTransform>());
    }
    return out;
  }
  Engine engine;
  GameObject* aim;
  AimRadiusGenerator* generator;
};

TEST_F(AimRing, DotCountsFollowTheRadius) {
  struct Case {
    float radius;
    int outer, inner;
  };
  // The outer count is 2*pi*r/80, rounded, and a result of five or less gives no ring: 70 gives
  // 5.498, so 5 and no dots, while 71 gives 5.576, so 6. The inner ring runs at half the radius:
  // 300 leaves 150, which gives 11.78, so 12.
  const Case cases[] = {{5, 0, 0}, {70, 0, 0}, {71, 6, 0}, {150, 12, 0}, {200, 16, 0}, {300, 24, 12}};
  for (const Case& c : cases) {
    generator->GenerateRadius(c.radius);
    EXPECT_EQ(generator->numberRadiusElement, c.outer) << c.radius;
    EXPECT_EQ(generator->numberHalfRadiusElement, c.inner) << c.radius;
    EXPECT_EQ(Dots(aim->transform()).size(), static_cast<size_t>(c.outer + c.inner)) << c.radius;
    EXPECT_FLOAT_EQ(generator->radius, c.radius);
  }
}

TEST_F(AimRing, HalvesRoundToTheEvenNeighbour) {
  // 2*pi*r/80 = 6.5 and 7.5 exactly enough to test the tie rule.
  const float sixAndAHalf = 6.5f * 80.0f / AimRadiusGenerator::kTwoPi;
  // The radius is about 82.76. Rounding halves up would give 7 here, and rounding them down would
  // give 7 instead of 8 on the next line.
  EXPECT_EQ(AimRadiusGenerator::DotCount(sixAndAHalf, 80.0f), 6);
  EXPECT_EQ(AimRadiusGenerator::DotCount(7.5f * 80.0f / AimRadiusGenerator::kTwoPi, 80.0f), 8);
}

TEST_F(AimRing, DotsSitOnTheCircleTurnedAlongIt) {
  generator->GenerateRadius(300);
  const auto dots = Dots(aim->transform());
  ASSERT_EQ(dots.size(), 36u);
  const Vector2 centre = aim->GetComponent<ui::RectTransform>()->rect().center();
  // The outer dots come first among the children, 15 degrees apart from angle 0, so dot 6 sits at
  // (0, 300). Index 24 is then the first inner dot.
  for (size_t i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(i) * AimRadiusGenerator::kTwoPi / 24.0f;
    const Vector2 offset = dots[i]->rect().center() - centre;
    EXPECT_NEAR(offset.x, std::cos(angle) * 300.0f, 1e-2);
    EXPECT_NEAR(offset.y, std::sin(angle) * 300.0f, 1e-2);
    const Vector3 axisX = dots[i]->transform().localRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(axisX.x, std::cos(angle), 1e-4);
    EXPECT_NEAR(axisX.y, std::sin(angle), 1e-4);
  }
  EXPECT_NEAR(glm::length(dots[24]->rect().center() - centre), 150.0f, 1e-2);
}

TEST_F(AimRing, ANewRingReplacesTheOldDots) {
  generator->GenerateRadius(300);
  testing_support::Step(engine, 1);
  generator->GenerateRadius(71);
  EXPECT_EQ(generator->numberHalfRadiusElement, 0);  // the last ring had none
  testing_support::Step(engine, 1);
  EXPECT_EQ(aim->transform().childCount(), 6u);
  generator->GenerateRadius(10);
  testing_support::Step(engine, 1);
  EXPECT_EQ(aim->transform().childCount(), 0u);
  EXPECT_EQ(generator->numberRadiusElement, 0);
}

TEST_F(AimRing, ACentreUnderTheGeneratorSurvivesRegeneration) {
  GameObject* centre = ui::CreateUIObject(engine, "Centre", aim);
  // The dots hang under centeAim, which is itself a child of the generator's object here. Clearing
  // must take the dots only: the aim keeps its one child, and the centre holds 12 dots after the
  // second ring, not 24.
  generator->centeAim = centre->GetComponent<ui::RectTransform>();
  generator->GenerateRadius(150);
  testing_support::Step(engine, 1);
  generator->GenerateRadius(150);
  testing_support::Step(engine, 1);
  ASSERT_EQ(aim->transform().childCount(), 1u);
  EXPECT_EQ(centre->transform().childCount(), 12u);
}

}  // namespace
