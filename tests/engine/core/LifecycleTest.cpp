/*
 * Covers the life of objects and components: delayed destruction, activation through the
 * hierarchy, weak references, and building objects from named templates. Probe components count
 * their handlers or write them down, and a test changes objects between frames or inside an Update
 * and then checks what ran and when. Activation changes act at once, whereas destruction waits for
 * the end of a frame, so tests of destruction need a Frame call before they look. Handlers are set
 * after AddComponent, which means that the first Awake and OnEnable have already passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using testing_support::ProbeComponent;

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
  Engine world;
  GameObject* victim = world.CreateObject("victim");
  Ref<GameObject> ref(victim);
  bool seenLateInSameFrame = false;
  auto* killer = world.CreateObject("killer")->AddComponent<ProbeComponent>();
  killer->onUpdate = [&](float) {
    if (ref) engine::Destroy(ref.Get());
  };
  // LateUpdate runs after the Update that asked for the destruction, so it shows that the victim
  // can still be reached for the rest of the frame.
  killer->onLateUpdate = [&](float) {
    if (ref) seenLateInSameFrame = true;
  };
  world.Frame(0.02f);
  EXPECT_TRUE(seenLateInSameFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.activeScene().Find("victim"), nullptr);
}

TEST(Destroy, AfterADelayInGameTime) {
  Engine world;
  Ref<GameObject> ref(world.CreateObject("temporary"));
  world.Destroy(ref.Get(), 0.5f);
  // 24 * 0.02 = 0.48 s, just short of the delay of 0.5 s.
  testing_support::Step(world, 24, 0.02f);  // 0.48 s
  EXPECT_TRUE(ref);
  world.time().timeScale = 0.0f;
  testing_support::Step(world, 100, 0.02f);
  EXPECT_TRUE(ref) << "a stopped clock holds a delayed destruction";
  world.time().timeScale = 1.0f;
  // Two more frames bring game time to 0.52 s. Stopping at exactly 0.50 s would make the result
  // depend on rounding. The 100 frames at scale 0 add nothing.
  testing_support::Step(world, 2, 0.02f);
  EXPECT_FALSE(ref);
}

TEST(Destroy, ChildrenGoWithTheirParentAndHandlersRun) {
  Engine world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  std::vector<std::string> journal;
  auto* parentProbe = parent->AddComponent<ProbeComponent>();
  parentProbe->onDisable = [&] { journal.push_back("parent disable"); };
  parentProbe->onDestroy = [&] { journal.push_back("parent destroy"); };
  auto* childProbe = child->AddComponent<ProbeComponent>();
  childProbe->onDisable = [&] { journal.push_back("child disable"); };
  childProbe->onDestroy = [&] { journal.push_back("child destroy"); };
  // The child is watched through a Ref because its plain pointer dangles once the frame has
  // destroyed it.
  Ref<GameObject> childRef(child);
  world.Destroy(parent);
  world.Frame(0.02f);
  EXPECT_FALSE(childRef);
  // Children come first, and each object gets its disable before its destroy, so a child's
  // handlers still run while the parent exists.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"child disable", "child destroy", "parent disable", "parent destroy"}));
  EXPECT_EQ(world.ComponentCount(), 0u);
}

TEST(Activation, DeactivatingAParentDisablesTheSubtreeAtOnce) {
  Engine world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", &parent->transform());
  int enables = 0, disables = 0, updates = 0;
  auto* probe = child->AddComponent<ProbeComponent>();
  probe->onEnable = [&] { ++enables; };
  probe->onDisable = [&] { ++disables; };
  probe->onUpdate = [&](float) { ++updates; };
  world.Frame(0.02f);
  parent->SetActive(false);
  EXPECT_EQ(disables, 1);
  EXPECT_FALSE(probe->IsActiveAndEnabled());
  // The child's own flag is untouched; it is inactive only through its parent. That is why
  // activating the parent is enough to bring it back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  world.Frame(0.02f);
  EXPECT_EQ(updates, 1);
  parent->SetActive(true);
  EXPECT_EQ(enables, 1) << "the first OnEnable ran inside AddComponent";
  world.Frame(0.02f);
  EXPECT_EQ(updates, 2);
}

TEST(Activation, ReparentingUnderAnInactiveObjectDisables) {
  Engine world;
  GameObject* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* object = world.CreateObject("object");
  int disables = 0;
  object->AddComponent<ProbeComponent>()->onDisable = [&] { ++disables; };
  // No frame is stepped: moving under an inactive parent must call OnDisable within SetParent
  // itself.
  object->transform().SetParent(&hidden->transform());
  EXPECT_EQ(disables, 1);
}

TEST(Activation, DisablingAComponentStopsItsUpdates) {
  Engine world;
  int updates = 0;
  auto* probe = world.CreateObject("o")->AddComponent<ProbeComponent>();
  probe->onUpdate = [&](float) { ++updates; };
  world.Frame(0.02f);
  probe->SetEnabled(false);
  world.Frame(0.02f);
  probe->SetEnabled(true);
  world.Frame(0.02f);
  // Frames one and three update the component, and the frame in between is skipped.
  EXPECT_EQ(updates, 2);
}

namespace {
// Classes that take some of the per-frame steps, one of them only through its base class.
struct Counts {
  // Each component gets its own set, so a step that runs on the wrong class shows up as a count
  // that should be zero.
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};
// Has a LateUpdate and nothing else. The counts pointer must be set before the first frame,
// because the handler writes through it unchecked.
class LateOnly : public engine::Component {
 public:
  Counts* counts = nullptr;

 protected:
  void LateUpdate(float) override { ++counts->lateUpdates; }
};
// Adds a FixedUpdate and inherits its LateUpdate, the case where looking at the class's own
// overrides alone would miss a step.
class LateAndFixed : public LateOnly {
 protected:
  void FixedUpdate(float) override { ++counts->fixedUpdates; }
};
class UpdateOnly : public engine::Component {
 public:
  Counts* counts = nullptr;

 private:
  void Update(float) override { ++counts->updates; }
};
}  // namespace

// The frame skips the steps a class does not have; every step a class has, also one inherited,
// runs every frame, and keeps running after the component was switched off and on again.
TEST(Activation, EveryStepAClassHasRunsAndKeepsRunning) {
  Engine world;
  Counts late, both, update;
  auto* object = world.CreateObject("o");
  object->AddComponent<LateOnly>()->counts = &late;
  object->AddComponent<LateAndFixed>()->counts = &both;
  auto* updater = object->AddComponent<UpdateOnly>();
  updater->counts = &update;
  for (int frame = 0; frame < 3; ++frame) world.Frame(0.02f);  // one fixed step a frame
  object->SetActive(false);
  world.Frame(0.02f);
  object->SetActive(true);
  updater->SetEnabled(false);
  world.Frame(0.02f);
  updater->SetEnabled(true);
  world.Frame(0.02f);
  struct Case {
    const char* what;
    int got, expected;
  };
  // Six frames run. The object is inactive in the fourth, so late and fixed steps reach 5. The
  // updater is also disabled in the fifth, which leaves 4 updates. The zeros belong to steps the
  // classes do not have.
  for (const Case& c : {Case{"late only: late", late.lateUpdates, 5}, Case{"late only: fixed", late.fixedUpdates, 0},
                        Case{"late and fixed: late", both.lateUpdates, 5},
                        Case{"late and fixed: fixed", both.fixedUpdates, 5},
                        Case{"update only: update", update.updates, 4},
                        Case{"update only: late", update.lateUpdates, 0}}) {
    EXPECT_EQ(c.got, c.expected) << c.what;
  }
}

TEST(Ref, AnswersGoneAfterDestruction) {
  Engine world;
  GameObject* object = world.CreateObject("o");
  auto* probe = object->AddComponent<ProbeComponent>();
  Ref<ProbeComponent> componentRef(probe);
  Ref<engine::Transform> transformRef(&object->transform());
  // A Ref converts to one of a base class, and the converted one must notice the destruction as
  // well.
  Ref<engine::Component> base = componentRef;
  EXPECT_EQ(componentRef.Get(), probe);
  world.Destroy(object);
  world.Frame(0.02f);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  EXPECT_FALSE(base);
  // A default Ref points to nothing and answers null, just like one whose object is gone.
  EXPECT_EQ(Ref<GameObject>().Get(), nullptr);
}

TEST(Templates, InstantiateBuildsAtThePose) {
  Engine world;
  // The builder returns the root of what it made; Instantiate places that root, and the lid moves
  // along as its child.
  world.RegisterTemplate("crate", [](Engine& e) {
    GameObject* root = e.CreateObject("crate");
    e.CreateObject("lid", &root->transform())->transform().SetLocalPosition({0, 1, 0});
    return root;
  });
  GameObject* parent = world.CreateObject("shelf");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* crate = world.Instantiate("crate", {1, 2, 3}, engine::math::Identity(), &parent->transform());
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->transform().parent(), &parent->transform());
  // The pose is given in world space: under a shelf at x = 10 the crate still stands at x = 1, not
  // 11. The lid sits 1 above it, at y = 2 + 1 = 3.
  EXPECT_NEAR(glm::distance(crate->transform().position(), engine::Vector3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(crate->transform().Find("lid")->position().y, 3.0f, 1e-5f);

  engine::LogCapture log;
  // An unknown name gives null and a log entry that contains the name, not an exception.
  EXPECT_EQ(world.Instantiate("missing"), nullptr);
  EXPECT_TRUE(log.Contains("missing"));
}

TEST(Templates, TagsTellATemplatesKindWithoutBuildingIt) {
  Engine world;
  int built = 0;
  world.RegisterTemplate("arm", [&built](Engine& e) {
    ++built;
    return e.CreateObject("arm");
  });
  world.TagTemplate("arm", "automation");
  // Tagging twice with the same word is allowed and changes nothing.
  world.TagTemplate("arm", "automation");
  EXPECT_TRUE(world.TemplateHasTag("arm", "automation"));
  EXPECT_FALSE(world.TemplateHasTag("arm", "deposit"));
  // Template names are case sensitive, and asking about an unknown one answers false.
  EXPECT_FALSE(world.TemplateHasTag("Arm", "automation"));
  // The builder counts its calls, so this shows that tagging and asking never create an object.
  EXPECT_EQ(built, 0);
}
