/*
 * Drives small physics worlds step by step and compares the log of enter, stay and exit reports
 * that their trigger contacts produce. Colliders made with a log pointer append a Report when
 * their object hears a contact: the kind, the listener, the other object and the fixed step it
 * came in. The tests place, move or switch off colliders between steps and match the log entry by
 * entry, so a change in the order of reports fails as surely as a lost one. Where the setup steps
 * also report, the log is cleared before the part under test.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using namespace physics_test;
using testing_support::ProbeComponent;
using testing_support::Step;

namespace {
// The count given to Step is therefore also the number of the last fixed step, which the last
// field of a Report is checked against.
constexpr float kStep = 0.02f;  // one frame = one fixed step
}

TEST(TriggerContactTest, ColliderMovedThroughATriggerEntersOnceStaysThenExitsOnce) {
  Engine engine;
  std::vector<Report> log;
  AddCollider(engine, "volume", ColliderShape::Box, true, Vector3(0.0f), &log);  // 1 x 1 x 1
  Collider* ball = AddCollider(engine, "ball", ColliderShape::Sphere, false, Vector3(-2.0f, 0, 0), &log);
  ball->radius = 0.25f;
  // Moves 0.1 per fixed step: overlapping while x is in [-0.75, 0.75].
  auto* mover = ball->gameObject().AddComponent<ProbeComponent>();
  // The ball starts at -2, so step n leaves it at -2 + 0.1n. These positions stay 0.05 clear of
  // the touching points at -0.75 and 0.75, so float rounding cannot shift the enter or the exit by
  // a step.
  mover->onFixedUpdate = [ball](float) { ball->transform().Translate(Vector3(0.1f, 0, 0), Space::World); };

  Step(engine, 40, kStep);

  const std::vector<Report> volume = Only(log, "volume");
  ASSERT_FALSE(volume.empty());
  EXPECT_EQ(volume.front(), (Report{"enter", "volume", "ball", 13}));  // x = -0.7
  EXPECT_EQ(volume.back(), (Report{"exit", "volume", "ball", 28}));    // x = 0.8
  // Entry i belongs to step 13 + i, so a missing or doubled stay shifts the rest and fails here.
  for (size_t i = 1; i + 1 < volume.size(); ++i) {
    EXPECT_EQ(volume[i], (Report{"stay", "volume", "ball", static_cast<std::int64_t>(13 + i)})) << i;
  }
  // One enter at step 13, stays for steps 14 to 27 and one exit at step 28: 1 + 14 + 1.
  EXPECT_EQ(volume.size(), 16u);
  // The ball's object hears the same contacts, right after the volume.
  const std::vector<Report> ballSide = Only(log, "ball");
  ASSERT_EQ(ballSide.size(), volume.size());
  // Both objects write to the same log, so the volume's reports sit at the even indices and the
  // ball's at the odd ones.
  for (size_t i = 0; i < volume.size(); ++i) {
    EXPECT_EQ(log[2 * i].listener, "volume");
    EXPECT_EQ(ballSide[i].kind, volume[i].kind);
    EXPECT_EQ(ballSide[i].other, "volume");
  }
}

// Two colliders entering in the same step come in creation order, wherever they stand.
class SameStepOrderTest : public ::testing::TestWithParam<float> {};

TEST_P(SameStepOrderTest, ReportedInCreationOrder) {
  Engine engine;
  std::vector<Report> log;
  AddCollider(engine, "volume", ColliderShape::Box, true, Vector3(0.0f), &log)->size = Vector3(4.0f);
  const float side = GetParam();
  // Both start at y = 5, above the volume's top at y = 2, and are moved in together later, so that
  // neither has a head start.
  Collider* older = AddCollider(engine, "older", ColliderShape::Sphere, false, Vector3(side * 1.0f, 5, 0));
  Collider* younger = AddCollider(engine, "younger", ColliderShape::Sphere, false, Vector3(-side * 1.0f, 5, 0));
  Step(engine, 1, kStep);
  ASSERT_TRUE(log.empty());
  older->transform().SetPosition(Vector3(side * 1.0f, 0, 0));
  younger->transform().SetPosition(Vector3(-side * 1.0f, 0, 0));
  Step(engine, 2, kStep);
  const std::vector<Report> expected = {{"enter", "volume", "older", 2}, {"enter", "volume", "younger", 2},
                                        {"stay", "volume", "older", 3}, {"stay", "volume", "younger", 3}};
  EXPECT_EQ(log, expected);
}

// The second value swaps the sides: an order that followed position instead of creation would pass
// for one value and fail for the other.
INSTANTIATE_TEST_SUITE_P(Sides, SameStepOrderTest, ::testing::Values(1.0f, -1.0f));

TEST(TriggerContactTest, ExitsOfAStepComeBeforeItsEnters) {
  Engine engine;
  std::vector<Report> log;
  AddCollider(engine, "left", ColliderShape::Box, true, Vector3(-1.0f, 0, 0), &log);
  AddCollider(engine, "right", ColliderShape::Box, true, Vector3(1.0f, 0, 0), &log);
  Collider* ball = AddCollider(engine, "ball", ColliderShape::Sphere, false, Vector3(-1.0f, 0, 0));
  ball->radius = 0.1f;
  Step(engine, 1, kStep);
  log.clear();
  // The jump goes from inside the left box (x from -1.5 to -0.5) to inside the right one (0.5 to
  // 1.5), so one contact ends and another begins in the same step.
  ball->transform().SetPosition(Vector3(1.0f, 0, 0));
  Step(engine, 1, kStep);
  const std::vector<Report> expected = {{"exit", "left", "ball", 2}, {"enter", "right", "ball", 2}};
  EXPECT_EQ(log, expected);
}

// How a collider leaves the world while inside a trigger: the contact ends at once.
struct LeaveCase {
  const char* name;
  // Gets the volume, so it is the trigger that leaves and the ball that stays behind.
  std::function<void(Engine&, Collider&)> leave;
  std::function<void(Collider&)> comeBack;  // null: it does not come back
  // True only where the object stays active and just its collider goes; a deactivated or destroyed
  // object is not told of its own exit.
  bool ownObjectHearsExit;
};

class LeaveInsideTriggerTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveInsideTriggerTest, ContactEndsAtOnce) {
  const LeaveCase& c = GetParam();
  Engine engine;
  std::vector<Report> log;
  Collider* volume = AddCollider(engine, "volume", ColliderShape::Box, true, Vector3(0.0f), &log);
  AddCollider(engine, "ball", ColliderShape::Sphere, false, Vector3(0.0f), &log);
  Step(engine, 3, kStep);
  log.clear();

  c.leave(engine, *volume);
  // The exit comes at once, before any further step.
  std::vector<Report> expected;
  // The exit carries step 3, the last one run. When both sides hear it, the volume comes first, as
  // it does for enters.
  if (c.ownObjectHearsExit) expected.push_back({"exit", "volume", "ball", 3});
  expected.push_back({"exit", "ball", "volume", 3});
  EXPECT_EQ(log, expected);
  log.clear();
  Step(engine, 3, kStep);
  EXPECT_TRUE(log.empty());

  // A destroyed volume must not be touched again, so its case ends here.
  if (!c.comeBack) return;
  c.comeBack(*volume);
  Step(engine, 2, kStep);
  // Three steps before leaving and three while away make the return step 7. The contact starts
  // over with an enter instead of going on with stays.
  const std::vector<Report> again = {{"enter", "volume", "ball", 7}, {"enter", "ball", "volume", 7},
                                     {"stay", "volume", "ball", 8}, {"stay", "ball", "volume", 8}};
  EXPECT_EQ(log, again);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveInsideTriggerTest,
    ::testing::Values(
        LeaveCase{"DeactivateObject", [](Engine&, Collider& v) { v.gameObject().SetActive(false); },
                  [](Collider& v) { v.gameObject().SetActive(true); }, false},
        LeaveCase{"DisableCollider", [](Engine&, Collider& v) { v.SetEnabled(false); },
                  [](Collider& v) { v.SetEnabled(true); }, true},
        LeaveCase{"DeactivateParent",
                  [](Engine& e, Collider& v) {
                    GameObject* parent = e.CreateObject("parent");
                    // The volume itself is never switched off here, only the parent above it, so
                    // coming back means activating the parent again.
                    v.transform().SetParent(&parent->transform());
                    parent->SetActive(false);
                  },
                  [](Collider& v) { v.transform().parent()->gameObject().SetActive(true); }, false},
        LeaveCase{"DestroyObject",
                  [](Engine& e, Collider& v) {
                    e.Destroy(&v.gameObject());
                    // With no time passing, no fixed step runs, so the exit still carries step 3.
                    e.Frame(0.0f);  // destruction takes effect at the end of a frame
                  },
                  nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerContactTest, HandlerThatDisablesTheOtherDropsItsQueuedReports) {
  Engine engine;
  std::vector<Report> log;
  AddCollider(engine, "volume", ColliderShape::Box, true, Vector3(0.0f), &log);
  Collider* a = AddCollider(engine, "a", ColliderShape::Sphere, false, Vector3(0.0f), &log);
  Collider* b = AddCollider(engine, "b", ColliderShape::Sphere, false, Vector3(0.0f), &log);
  // On entering, "a" switches "b" off: b's queued enter is dropped and b never hears anything.
  struct Killer : Component {
    GameObject* target = nullptr;
    void OnTriggerEnter(Collider&) override { target->SetActive(false); }
  };
  a->gameObject().AddComponent<Killer>()->target = &b->gameObject();
  Step(engine, 1, kStep);
  // Step 1 finds two contacts, the volume with a and the volume with b; a and b are both solid and
  // make none. Once a has heard its enter, b is off, and the volume's report about b is dropped
  // along with b's own. No exit takes their place, since the enter was never told.
  const std::vector<Report> expected = {{"enter", "volume", "a", 1}, {"enter", "a", "volume", 1}};
  EXPECT_EQ(log, expected);
}

TEST(TriggerContactTest, OnlyPairsWithATriggerOnMeetingLayersOfDifferentObjectsCount) {
  Engine engine;
  std::vector<Report> log;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  world.SetLayersInteract(3, 5, false);

  // Three groups stand 10 apart, each with its own reason to make no contact: two solids, two
  // layers that do not meet, and two colliders of one object.
  AddCollider(engine, "solidA", ColliderShape::Box, false, Vector3(0.0f), &log);
  AddCollider(engine, "solidB", ColliderShape::Box, false, Vector3(0.0f), &log);
  Collider* ignored = AddCollider(engine, "ignored", ColliderShape::Box, true, Vector3(10.0f, 0, 0), &log);
  ignored->gameObject().layer = 3;
  Collider* other = AddCollider(engine, "layer5", ColliderShape::Sphere, false, Vector3(10.0f, 0, 0), &log);
  other->gameObject().layer = 5;
  // A product: a solid and a trigger on one object, never touching itself.
  Collider* product = AddCollider(engine, "product", ColliderShape::Sphere, false, Vector3(20.0f, 0, 0), &log);
  product->gameObject().AddComponent<Collider>(ColliderShape::Sphere, true);
  Step(engine, 2, kStep);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world.ContactCount(), 0u);

  // The layers are named in the opposite order to the call above, so the setting has to be
  // symmetric. The count of 1 afterwards also shows that the other two groups still make no
  // contact.
  world.SetLayersInteract(5, 3, true);
  Step(engine, 1, kStep);
  EXPECT_EQ(world.ContactCount(), 1u);
}

TEST(TriggerContactTest, DisabledListenerHearsNothingButTheContactGoesOn) {
  Engine engine;
  std::vector<Report> log;
  Collider* volume = AddCollider(engine, "volume", ColliderShape::Box, true, Vector3(0.0f), &log);
  AddCollider(engine, "ball", ColliderShape::Sphere, false, Vector3(0.0f));
  auto* recorder = volume->GetComponent<Recorder>();
  // Only the listener is off, not the collider, so the contact begins in step 1 and its enter goes
  // unheard. It is not made up for later: the first report after switching on is a stay.
  recorder->SetEnabled(false);
  Step(engine, 2, kStep);
  EXPECT_TRUE(log.empty());
  recorder->SetEnabled(true);
  Step(engine, 1, kStep);
  const std::vector<Report> expected = {{"stay", "volume", "ball", 3}};
  EXPECT_EQ(log, expected);
}

// Closing a scene removes its colliders one after another; none of its objects is told about the
// others going, so no handler runs against an object that was already torn down.
TEST(TriggerContactTest, ClosingASceneTellsItsObjectsNothing) {
  Engine engine;
  std::vector<Report> log;
  engine.scenes().Register("Lab", [&log](Engine& e, Scene&) {
    AddCollider(e, "volume", ColliderShape::Box, true, Vector3(0.0f), &log);
    AddCollider(e, "ball", ColliderShape::Sphere, false, Vector3(0.0f), &log);
  });
  engine.scenes().Register("Map", [](Engine&, Scene&) {});
  ASSERT_TRUE(engine.LoadSceneNow("Lab"));
  Step(engine, 2, kStep);
  ASSERT_FALSE(log.empty());
  log.clear();

  engine.scenes().LoadScene("Map");
  engine.Frame(kStep);
  // The frame's own fixed step may still report stays, so only exits are ruled out, not every
  // entry.
  for (const Report& r : log) EXPECT_NE(r.kind, "exit") << r.listener << " heard " << r.other << " leave";
}
