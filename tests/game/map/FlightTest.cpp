// The rocket's arc, the camera's rise and hand-over, and the watching point.
#include <gtest/gtest.h>

#include "game/map/FlightPath.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

using engine::math::LerpUnclamped;
using game::RocketPathPoints;
using game::SlerpAroundOrigin;
using testing_support::Step;

// Compares by distance, so the tolerance bounds the whole offset and not each axis. A NaN in
// either vector fails the check.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance) << actual.x << " " << actual.y << " " << actual.z;
}

TEST(SlerpAroundOrigin, TurnsAlongTheGreatCircleAndBlendsTheLength) {
  const Vector3 a(100.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 200.0f);
  ExpectNear(SlerpAroundOrigin(a, b, 0.0f), a);
  ExpectNear(SlerpAroundOrigin(a, b, 1.0f), b);
  // The direction and the length blend separately. Halfway through the 90 degrees between a and b
  // gives 45 degrees, and halfway from 100 to 200 gives 150; a straight blend would cut the corner
  // at a length of about 112.
  const Vector3 middle = SlerpAroundOrigin(a, b, 0.5f);
  EXPECT_NEAR(glm::length(middle), 150.0f, 1e-3f);
  EXPECT_NEAR(engine::math::Angle(middle, a), 45.0f, 1e-2f);
  EXPECT_NEAR(middle.y, 0.0f, 1e-4f) << "stays in the plane of the two";
  ExpectNear(SlerpAroundOrigin(a, b, 2.0f), b);  // clamped
  // Opposite points leave the plane of the turn open, so no exact position is expected. Comparing
  // the result with itself still fails if it is NaN, and the next check wants the full length,
  // where a straight blend would pass through the origin.
  ExpectNear(SlerpAroundOrigin(a, -a, 0.5f) * 1.0f, SlerpAroundOrigin(a, -a, 0.5f));
  EXPECT_NEAR(glm::length(SlerpAroundOrigin(a, -a, 0.5f)), 100.0f, 1e-3f) << "opposite points still arc";
}

TEST(RocketPath, RisesArcsAndDivesThroughTheFixedPoints) {
  const Vector3 pad(0.0f, 152.0f, 0.0f), strike = Vector3(0.0f, 0.0f, 153.0f);
  const Vector3 baseHigh = pad + Vector3(0.0f, 100.0f, 0.0f), targetHigh = strike + Vector3(0.0f, 0.0f, 100.0f);
  // The points are not in flight order. They come in threes: the first of each three is the
  // furthest along the route, and the two after it lie between the previous three's first point
  // and it. So p[0] is at height 212 over the pad, with p[1] at 177 and p[2] at 202 on the way up
  // to it.
  const auto p = RocketPathPoints(pad, baseHigh, targetHigh, strike);
  const auto arc = [&](float t) { return SlerpAroundOrigin(baseHigh, targetHigh, t); };
  const Vector3 expected[21] = {LerpUnclamped(pad, baseHigh, 0.6f),
                                LerpUnclamped(pad, baseHigh, 0.25f),
                                LerpUnclamped(pad, baseHigh, 0.5f),
                                arc(0.1f),
                                LerpUnclamped(pad, baseHigh, 0.7f),
                                arc(0.05f),
                                arc(0.25f),
                                arc(0.15f),
                                arc(0.2f),
                                arc(0.5f),
                                arc(0.3f),
                                arc(0.45f),
                                arc(0.75f),
                                arc(0.55f),
                                arc(0.7f),
                                LerpUnclamped(strike, targetHigh, 0.6f),
                                arc(0.95f),
                                LerpUnclamped(strike, targetHigh, 0.7f),
                                strike,
                                LerpUnclamped(strike, targetHigh, 0.5f),
                                LerpUnclamped(strike, targetHigh, 0.25f)};
  for (int i = 0; i < 21; ++i) ExpectNear(p[static_cast<size_t>(i)], expected[i]);
  // The middle of the arc flies the arc's height over the planet.
  EXPECT_NEAR(glm::length(p[9]), 252.5f, 1e-2f);
}

class FlightTest : public MapFixture {};

TEST_F(FlightTest, CameraRisesRidesBehindTheRocketAndWatchesTheStrike) {
  // The save must come before AimAt, which opens the map. A distance of 1 gives a reach of 25 * 1
  // + 75 = 100, enough for a land tile about 60 away.
  SavePlayer(3, 1.0f, 1.0f, 1.0f);
  AimAt(TileNearBase(false, 60.0f));
  engine::Transform& view = game->camera->transform();
  engine::Transform& rig = *game->rocketCameraParent;
  // Read before Attack, because the rocket leaves this spot and the rig and the camera are checked
  // against it later.
  const Vector3 rocketStart = game->rocketTransform->position();
  game->Attack();
  const double attackedAt = engine.time().time;
  const Vector3 strike = game->strikePosition;
  EXPECT_EQ(Grid().TileAt(strike), game->planet->targetIndex);
  EXPECT_FALSE(Grid().rotationEnabled());
  EXPECT_TRUE(game->rocketFlame->isPlaying());
  // The rig: behind the rocket, away from the target, a little above, looking at it.
  EXPECT_NEAR(glm::distance(rig.position(), rocketStart), 80.0f, 5.0f);
  // A negative dot product puts the rig on the far side of the rocket from the target.
  EXPECT_LT(glm::dot(rig.position() - rocketStart, strike - rocketStart), 0.0f);
  EXPECT_GT(glm::dot(rig.forward(), glm::normalize(rocketStart - rig.position())), 0.9999f);

  // Up over the base, looking straight down at it, then handed over to the rig.
  ASSERT_TRUE(player.StepUntil([&] { return view.parent() == &rig; }, 40));
  // The hand-over is due half a second after the attack. It is only noticed once a frame has
  // ended, hence the tolerance of one and a half frames.
  EXPECT_NEAR(engine.time().time - attackedAt, 0.5, 1.5 * testing_support::kFrame);
  const Vector3 base = Grid().CentreToWorld(Grid().Centre(game->BaseTile()));
  const Vector3 up = game->UpAt(rocketStart);
  ExpectNear(view.position(), base + up * 350.0f, 0.05f);
  EXPECT_GT(glm::dot(view.forward(), -up), 0.999f);
  EXPECT_FALSE(game->planet->fog->gameObject().activeSelf());
  for (auto& [tile, city] : game->cities) EXPECT_FLOAT_EQ(city->widget->transform().localScale().x, 0.0f) << tile;

  // Settled in the rig: the rocket flies, the camera leaves it halfway and watches the strike.
  Step(engine, 46);
  // A zero local position means that the camera has finished its blend and now moves only with the
  // rig.
  ExpectNear(view.localPosition(), Vector3(0.0f), 0.01f);
  ASSERT_TRUE(StepUntilState(GlobalMapGame::TargetReachedState, 200));
  ExpectNear(game->rocketTransform->position(), strike, 1e-2f);
  EXPECT_FALSE(game->rocketTransform->gameObject().activeSelf());
  // The rocket's object is switched off at the strike, so a rig still parented to it would go
  // inactive with the camera inside.
  EXPECT_EQ(rig.parent(), nullptr) << "the rig left the rocket";
  Step(engine, 60);
  // The rig comes to rest three quarters of the way along the camera's own arc, short of the point
  // 200 above the strike, so it sees the strike from the side and not from straight overhead.
  ExpectNear(rig.position(), SlerpAroundOrigin(game->baseCameraHighPosition, game->targetCameraHighPosition, 0.75f),
             0.05f);
  ExpectNear(game->targetCameraHighPosition, strike + game->UpAt(strike) * 200.0f, 1e-2f);
  EXPECT_GT(glm::dot(view.forward(), glm::normalize(strike - view.position())), 0.95f) << "looking at the strike";
  for (auto& [tile, city] : game->cities) EXPECT_FLOAT_EQ(city->widget->transform().localScale().x, 0.04f) << tile;
}

TEST_F(FlightTest, PadStandsOnTheBaseAndPlayerTilesAreColouredFromTheFirstFrame) {
  const int held = TileNearBase(false, 40.0f);
  SavePlayer(3, 1.0f, 1.0f, 1.0f, {held});
  Open();
  EXPECT_EQ(State(), GlobalMapGame::InitBaseState);
  // Checked after the single frame that Open steps, while the planet is still turning to the base.
  EXPECT_EQ(Grid().TileColor(held), MapConfig().playerColor);
  const engine::Transform& pad = *game->rocketBaseTransform;
  ExpectNear(pad.position(), Grid().ExtrudedPosition(game->BaseTile()));
  EXPECT_GT(glm::dot(pad.forward(), game->UpAt(pad.position())), 0.9999f);
  // As a child of the planet the pad turns with it, which the last check relies on.
  EXPECT_EQ(pad.parent(), &game->planet->transform());
  EXPECT_GT(glm::dot(game->planet->fog->transform().up(), game->UpAt(pad.position())), 0.9999f);
  Step(engine, 100);  // the planet turns the base to the camera
  const Vector3 toCamera = glm::normalize(game->camera->transform().position());
  // The base faces the camera when its up direction matches the camera's direction from the world
  // origin, here to within about 2.6 degrees.
  EXPECT_GT(glm::dot(game->UpAt(pad.position()), toCamera), 0.999f);
}

}  // namespace
}  // namespace game_map_tests
