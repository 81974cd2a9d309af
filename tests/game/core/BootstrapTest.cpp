#include "game/core/Bootstrap.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/Max.hpp"
#include "tests/support/TestSupport.hpp"

namespace game {
namespace {

// No frame number reached in these runs is this high, so a service planned for it stays unready
// throughout.
constexpr int kNever = INT_MAX;
// Ten frames make one second, which turns the expected waits into whole frame counts.
constexpr float kDt = 0.1f;

// Init drops its callbacks, so the answer changes only when a test writes the ready flag.
class FakeSocial : public engine::services::SocialNetwork {
 public:
  bool IsInitialized() const override { return ready; }
  void Init(std::function<void()>, std::function<void(bool)>) override {}
  void ActivateApp() override {}
  void LogAppEvent(const std::string&, std::optional<float>, const engine::services::SocialParams&) override {}
  bool ready = false;
};

// Does nothing when called; its presence in the engine is what the plan uses as the sign that
// analytics is ready.
class SilentAnalytics : public engine::services::Analytics {
 public:
  void ReportEvent(const std::string&, const engine::services::AnalyticsParams&) override {}
  void SendEventsBuffer() override {}
};

// The frame from which each service answers "ready" (1: from the start).
struct Readiness {
  // The plans are written as bare lists, so the order of these fields matters: {1, 1, kNever, 1}
  // holds back the ads alone.
  int attribution = 1;
  int social = 1;
  int ads = 1;
  int analytics = 1;
};

class BootstrapTest : public ::testing::Test {
 protected:
  BootstrapTest() {
    // Kept in memory, so a scene name stored by one test cannot reach the next.
    engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    // Set returns the stored service by its interface. The casts here and below are valid because
    // the concrete object was created in the same expression; the engine owns it and the fixture
    // keeps a plain pointer.
    attribution = &static_cast<engine::services::LocalAttribution&>(
        engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>(false)));
    social = &static_cast<FakeSocial&>(engine.Set<engine::services::SocialNetwork>(std::make_unique<FakeSocial>()));
    // The scenes are empty, since only their names are checked. "Unregistered Lab" is left out on
    // purpose: a case below needs a listed lab that the engine does not know.
    for (const char* lab : {"Laboratory 1", "Laboratory 1 extended", "Stored Lab", "World"}) {
      engine.scenes().Register(lab, [](engine::Engine&, engine::Scene&) {});
    }
  }
  // The flag is static and outlives the fixture; left true, it would make the social service look
  // ready to a later test.
  ~BootstrapTest() override { FacebookManager::IsInitialized = false; }

  // Builds the start-up scene with the readiness plan and returns the frame on which it gave way.
  int FramesUntilLoad(const Readiness& plan, const std::string& firstDefaultScene = "Laboratory 1") {
    // The plan is captured by value here and again in apply, because the probe's onUpdate still
    // uses it on frames after this builder has returned.
    engine.scenes().Register("Boot", [&, plan, firstDefaultScene](engine::Engine& e, engine::Scene&) {
      auto* driver = e.CreateObject("Readiness")->AddComponent<testing_support::ProbeComponent>();
      auto apply = [this, plan](std::int64_t frame) {
        attribution->SetInitialized(frame >= plan.attribution);
        social->ready = frame >= plan.social;
        // Readiness of the social service is held in two places, the service and the manager's
        // static flag, so both change on the same frame.
        FacebookManager::IsInitialized = frame >= plan.social;
        if (Max* max = Max::Instance.Get()) max->IsInitialized = frame >= plan.ads;
        // Analytics has no flag: it is missing until its frame and is then added once. The check
        // for an existing one keeps later frames from replacing it.
        if (frame >= plan.analytics && !engine.Get<engine::services::Analytics>()) {
          engine.Set<engine::services::Analytics>(std::make_unique<SilentAnalytics>());
        }
      };
      driver->onUpdate = [&e, apply](float) { apply(e.time().frameCount); };
      e.CreateObject("Max")->AddComponent<Max>();
      auto* bootstrap = e.CreateObject("Bootstrap")->AddComponent<Bootstrap>();
      bootstrap->firstDefaultScene = firstDefaultScene;
      bootstrap->labScenes = {"Laboratory 1", "Laboratory 1 extended", "Stored Lab", "Unregistered Lab"};
      apply(1);  // what the first frame's check sees
    });
    engine::LogCapture quiet;
    engine.LoadSceneNow("Boot");
    const bool loaded = testing_support::StepUntil(engine, [&] { return engine.activeScene().name() != "Boot"; },
                                                   200, kDt);
    // -1 means that Boot was still active when the stepping gave up; otherwise this is the number
    // of the frame on which the scene changed.
    return loaded ? static_cast<int>(engine.time().frameCount) : -1;
  }

  engine::Engine engine;
  engine::services::LocalAttribution* attribution = nullptr;
  FakeSocial* social = nullptr;
};

TEST_F(BootstrapTest, AllReadyOpensOneSecondLaterAndHoldsInterstitialsForAMinute) {
  EXPECT_EQ(FramesUntilLoad({}), 11);  // frame 1 starts the wait; 10 frames of 0.1 s
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1");
  ASSERT_NE(Max::Instance.Get(), nullptr);
  EXPECT_FLOAT_EQ(Max::Instance->adsCooldawn, 60.0f);
}

struct LateCase {
  const char* name;
  Readiness plan;
  // The frame on which the lab is expected to open, as returned by FramesUntilLoad.
  int frame;
};

class BootstrapLateTest : public BootstrapTest, public ::testing::WithParamInterface<LateCase> {};

// Each late service costs one frame per pass; only analytics starts the pass over.
TEST_P(BootstrapLateTest, OpensOnTheFrameTheRuleGives) { EXPECT_EQ(FramesUntilLoad(GetParam().plan), GetParam().frame); }

// The base is 11 frames. A service that is never ready costs the same single frame as one that is
// late once, so three of them give 11 + 3 = 14. Analytics arriving on frame 5 moves the start by
// four frames to 15, and a missing attribution adds one more for 16.
INSTANTIATE_TEST_SUITE_P(
    Plans, BootstrapLateTest,
    ::testing::Values(LateCase{"AttributionLateOnce", {2, 1, 1, 1}, 12},
                      LateCase{"AttributionNeverReady", {kNever, 1, 1, 1}, 12},
                      LateCase{"SocialLateOnce", {1, 2, 1, 1}, 12},
                      LateCase{"AdsNeverReady", {1, 1, kNever, 1}, 12},
                      LateCase{"ThreeNeverReady", {kNever, kNever, kNever, 1}, 14},
                      LateCase{"AnalyticsLate", {1, 1, 1, 5}, 15},
                      LateCase{"AnalyticsAndAttributionLate", {kNever, 1, 1, 5}, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BootstrapTest, WaitsForAnalyticsWithoutLimit) {
  EXPECT_EQ(FramesUntilLoad({1, 1, 1, kNever}), -1);
  EXPECT_EQ(engine.activeScene().name(), "Boot");
}

struct StoredCase {
  const char* name;
  const char* stored;  // null: nothing stored
  const char* opened;
  bool logged;
};

class BootstrapStoredSceneTest : public BootstrapTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(BootstrapStoredSceneTest, OpensTheStoredLabOrTheFirstDefault) {
  auto* store = engine.Get<engine::PreferenceStore>();
  // A null leaves the key unset, which is the first start and must log nothing.
  if (GetParam().stored) store->SetString(kIdleGameSceneKey, GetParam().stored);
  // FramesUntilLoad opens a capture of its own while this one is alive; the check below needs the
  // message to be found in this outer one.
  engine::LogCapture log;
  // The default passed here differs from the component's own "Laboratory 1", so the result shows
  // that the field is really used.
  ASSERT_GT(FramesUntilLoad({}, "Laboratory 1 extended"), 0);
  EXPECT_EQ(engine.activeScene().name(), GetParam().opened);
  EXPECT_EQ(log.Contains("is not a lab scene"), GetParam().logged);
}

// A stored scene must be both listed in labScenes and registered: "World" is registered but not
// listed, "Unregistered Lab" is listed but not registered, and both fall back to the default with
// a message.
INSTANTIATE_TEST_SUITE_P(Cases, BootstrapStoredSceneTest,
                         ::testing::Values(StoredCase{"FirstStart", nullptr, "Laboratory 1 extended", false},
                                           StoredCase{"StoredLab", "Stored Lab", "Stored Lab", false},
                                           StoredCase{"UnknownLab", "Laboratory 99", "Laboratory 1 extended", true},
                                           StoredCase{"Empty", "", "Laboratory 1 extended", true},
                                           // Not playing scenes: the start-up scene would reopen itself for ever.
                                           StoredCase{"StartupScene", "Boot", "Laboratory 1 extended", true},
                                           StoredCase{"MapScene", "World", "Laboratory 1 extended", true},
                                           StoredCase{"ListedButNotRegistered", "Unregistered Lab",
                                                      "Laboratory 1 extended", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checked on a bare component because FramesUntilLoad overwrites the field in the other tests.
TEST(BootstrapDefaultTest, FirstDefaultSceneIsTheFirstLab) { EXPECT_EQ(Bootstrap().firstDefaultScene, "Laboratory 1"); }

}  // namespace
}  // namespace game
