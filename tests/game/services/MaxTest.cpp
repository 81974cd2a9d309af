/*
 * Drives the ad manager Max against a fake ad network and a recording analytics service, with time
 * advanced by stepping engine frames. The fixture finishes the network's initialization, so its
 * tests start with one interstitial and one rewarded load already requested. They then raise
 * events such as failure, display, reward and hiding, and check the loads, shows, reports and
 * cooldown that follow. The last test builds its own engine to see the state before initialization
 * and after destruction.
 */
#include <gtest/gtest.h>

#include "engine/services/Analytics.hpp"
#include "game/services/InternetConnectionChecker.hpp"
#include "game/services/Max.hpp"
#include "tests/game/services/FakeAdNetwork.hpp"
#include "tests/game/services/RecordingAnalytics.hpp"
#include "tests/support/TestSupport.hpp"

namespace game {
namespace {

using engine::services::AdKind;
using testing_support::FakeAdNetwork;

using testing_support::RecordingAnalytics;

class MaxTest : public ::testing::Test {
 protected:
  // The engine owns both services and the references only point into it, so engine has to be
  // declared before them: members are initialized in declaration order. Max is added after the
  // services are set and before FinishInitialization, so that it is there to hear the event.
  MaxTest()
      : ads(static_cast<FakeAdNetwork&>(
            engine.Set<engine::services::AdNetwork>(std::make_unique<FakeAdNetwork>(engine)))),
        analytics(static_cast<RecordingAnalytics&>(
            engine.Set<engine::services::Analytics>(std::make_unique<RecordingAnalytics>()))) {
    max = engine.CreateObject("Max")->AddComponent<Max>();
    ads.FinishInitialization();
    testing_support::Step(engine, 1);
  }

  static std::string AdEvent(const char* event, const char* type, const char* placement, const char* result,
                             const char* connection = "1") {
    // The reports are compared as whole texts, so the order of the keys here matters as much as
    // their values.
    return std::string(R"({"event":")") + event + R"(","params":{"ad_type":")" + type + R"(","placement":")" +
           placement + R"(","result":")" + result + R"(","connection":")" + connection + R"("}})";
  }

  engine::Engine engine;
  FakeAdNetwork& ads;
  RecordingAnalytics& analytics;
  Max* max = nullptr;
};

TEST_F(MaxTest, BringsTheAdServiceUpAndLoadsOneOfEachKind) {
  EXPECT_EQ(Max::Instance.Get(), max);
  EXPECT_TRUE(max->IsInitialized);
  EXPECT_EQ(ads.initializeCalls, 1);
  EXPECT_EQ(ads.sdkKey, DeploymentSettings().sdkKey);
  EXPECT_FALSE(ads.ageRestricted);
  ASSERT_EQ(ads.loads.size(), 2u);
  EXPECT_EQ(ads.loads[0].kind, AdKind::Interstitial);
  EXPECT_EQ(ads.loads[0].adUnitId, DeploymentSettings().interstitialAdUnitId);
  EXPECT_EQ(ads.loads[1].kind, AdKind::Rewarded);
  EXPECT_EQ(ads.loads[1].adUnitId, DeploymentSettings().rewardedAdUnitId);
  EXPECT_TRUE(engine.IsKeptAcrossScenes(&max->gameObject()));
}

TEST_F(MaxTest, SecondManagerStaysInert) {
  Max* second = engine.CreateObject("Max")->AddComponent<Max>();
  testing_support::Step(engine, 1);
  // Instance stays with the first manager, and the network isn't initialized a second time.
  EXPECT_EQ(Max::Instance.Get(), max);
  EXPECT_EQ(ads.initializeCalls, 1);
  EXPECT_FALSE(second->IsInitialized);
}

TEST_F(MaxTest, FailedLoadsRetryWithGrowingPausesAndSuccessResets) {
  const float kDt = 0.05f;
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    auto& events = ads.Events(kind);
    // Raises one load failure, steps until another load of this kind is requested and returns the
    // time between the two. The limit of 5000 frames of 0.05 s gives 250 s, well over the longest
    // pause of 64 s.
    auto retryAfter = [&] {
      const int before = ads.LoadsOf(kind);
      events.onLoadFailed.Invoke("unit");
      const double failedAt = engine.time().time;
      testing_support::StepUntil(
          engine, [&] { return ads.LoadsOf(kind) > before; }, 5000, kDt);
      // The last load is of this kind, since no failure of the other kind is pending meanwhile.
      return ads.loads.back().time - failedAt;
    };
    // The pause doubles from 2 s and stays at 64 s from the sixth failure on. A retry can only
    // happen on a frame, hence the tolerance of one frame.
    for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
      EXPECT_NEAR(retryAfter(), expected, kDt + 1e-6);
    }
    // A successful load sets the attempt count back to 0, so the next pause is 2 s again, not 64
    // s.
    events.onLoaded.Invoke("unit");
    EXPECT_EQ(kind == AdKind::Interstitial ? max->interstitialRetryAttempt : max->rewardedRetryAttempt, 0);
    EXPECT_NEAR(retryAfter(), 2.0, kDt + 1e-6);
  }
}

TEST_F(MaxTest, InterstitialDuringTheFirstMinuteIsRefusedSilentlyRewardedIsShown) {
  ads.ready[0] = ads.ready[1] = true;
  max->adsCooldawn = 60.0f;
  // 590 frames of 0.1 s make 59 s, which leaves about 1 s of the cooldown.
  testing_support::Step(engine, 59 * 10, 0.1f);
  // Set by hand, so that the false checked below must come from the refused call.
  max->interstitialWasStarted = true;
  max->ShowInterstitial("close_upgrade_window");
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_TRUE(analytics.events.empty());
  // The placement is stored even though the ad is refused.
  EXPECT_EQ(max->interstitialPlacement, "close_upgrade_window");
  EXPECT_FALSE(max->interstitialWasStarted);

  // A rewarded ad doesn't wait for the cooldown.
  max->ShowRewardedAd([] {}, "user_stack_upgrade");
  EXPECT_EQ(ads.shows, (std::vector<AdKind>{AdKind::Rewarded}));
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{AdEvent("video_ads_available", "rewarded", "user_stack_upgrade", "success")}));

  // Another 1.1 s takes the total past 60 s. Merely asking for the rewarded ad hasn't restarted
  // the cooldown, as its display was never raised.
  testing_support::Step(engine, 11, 0.1f);
  max->ShowInterstitial("global_map_to_lab");
  EXPECT_EQ(ads.shows.back(), AdKind::Interstitial);
  EXPECT_TRUE(max->interstitialWasStarted);
}

TEST_F(MaxTest, InterstitialTrafficIsReportedAndSpacedByItsCooldown) {
  auto checker = std::make_shared<InternetConnectionChecker>(*max, 120.0f, "http://127.0.0.1:9/");
  // Makes the reports carry connection "0" in place of AdEvent's default "1".
  checker->hasInternetConnection = false;
  max->Construct(checker, nullptr);
  auto& events = ads.Events(AdKind::Interstitial);

  max->ShowInterstitial("close_upgrade_window");  // nothing loaded
  ads.ready[0] = true;
  max->ShowInterstitial("close_upgrade_window");
  // No onDisplayed is raised here, yet both the start and the watched report are expected below.
  events.onRevenuePaid.Invoke("unit");
  events.onHidden.Invoke("unit");
  EXPECT_EQ(max->adsCooldawn, 30.0f);
  EXPECT_EQ(analytics.events,
            (std::vector<std::string>{
                AdEvent("video_ads_available", "interstitial", "close_upgrade_window", "not_available", "0"),
                AdEvent("video_ads_available", "interstitial", "close_upgrade_window", "success", "0"),
                AdEvent("video_ads_started", "interstitial", "close_upgrade_window", "start", "0"),
                AdEvent("video_ads_watch", "interstitial", "close_upgrade_window", "watched", "0")}));
  const int loads = ads.LoadsOf(AdKind::Interstitial);
  EXPECT_EQ(loads, 2);  // the first one and the reload after hiding

  analytics.events.clear();
  // After 29 of the 30 s the ad is refused without any report; 11 more frames of 0.1 s take it
  // past the cooldown.
  testing_support::Step(engine, 29 * 10, 0.1f);
  max->ShowInterstitial("global_map_to_lab");
  EXPECT_TRUE(analytics.events.empty());
  testing_support::Step(engine, 11, 0.1f);
  max->ShowInterstitial("global_map_to_lab");
  // A display failure clears the started flag, reports "cancel" and requests a new load at once,
  // with no frame stepped between.
  events.onDisplayFailed.Invoke("unit");
  EXPECT_FALSE(max->interstitialWasStarted);
  EXPECT_EQ(ads.LoadsOf(AdKind::Interstitial), loads + 1);
  EXPECT_EQ(analytics.events.back(), AdEvent("video_ads_started", "interstitial", "global_map_to_lab", "cancel", "0"));
}

TEST_F(MaxTest, RewardCallbackRunsOnlyWhenTheRewardIsGranted) {
  auto& events = ads.Events(AdKind::Rewarded);
  // The first callback would add 100 and the later ones add 1, so the total tells which of them
  // ran.
  int rewards = 0;

  // Nothing ready: the callback is dropped.
  max->ShowRewardedAd([&] { rewards += 100; }, "global_map_reward_x2");
  EXPECT_TRUE(ads.shows.empty());
  EXPECT_FALSE(max->onReward);

  ads.ready[1] = true;
  max->ShowRewardedAd([&] { ++rewards; }, "global_map_reward_x2");
  events.onDisplayed.Invoke("unit");
  events.onHidden.Invoke("unit");  // closed before the end
  // Closing early pays nothing, but the cooldown before the next interstitial is set all the same.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(max->adsCooldawn, 45.0f);

  max->ShowRewardedAd([&] { ++rewards; }, "OilFactory1_speed_upgrade");
  events.onDisplayed.Invoke("unit");
  // Zeroed after the display, so the 45 checked below can only come from the reward event.
  max->adsCooldawn = 0.0f;
  events.onRewardReceived.Invoke("unit");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(max->adsCooldawn, 45.0f);  // set before the callback ran
  EXPECT_EQ(analytics.events[analytics.events.size() - 2],
            AdEvent("video_ads_started", "rewarded", "OilFactory1_speed_upgrade", "start"));
  EXPECT_EQ(analytics.events.back(), AdEvent("video_ads_watch", "rewarded", "OilFactory1_speed_upgrade", "watched"));
}

TEST_F(MaxTest, CooldownRunsDownWithScaledTime) {
  max->adsCooldawn = 10.0f;
  engine.time().timeScale = 0.0f;
  // These 10 s of frames would use up the whole cooldown if it ran on unscaled time.
  testing_support::Step(engine, 100, 0.1f);
  EXPECT_EQ(max->adsCooldawn, 10.0f);
  engine.time().timeScale = 1.0f;
  // 50 frames of 0.1 s take 5 s off the 10.
  testing_support::Step(engine, 50, 0.1f);
  EXPECT_NEAR(max->adsCooldawn, 5.0f, 1e-3);
}

TEST(MaxWithoutServiceTest, WaitsForInitialisationAndDestructionClearsTheSharedFields) {
  {
    engine::Engine engine;
    auto& ads =
        static_cast<FakeAdNetwork&>(engine.Set<engine::services::AdNetwork>(std::make_unique<FakeAdNetwork>(engine)));
    Max* max = engine.CreateObject("Max")->AddComponent<Max>();
    testing_support::Step(engine, 10);
    EXPECT_FALSE(max->IsInitialized);
    EXPECT_TRUE(ads.loads.empty());
    // The shared flag is already up while the instance's own IsInitialized still waits for the
    // network.
    EXPECT_TRUE(Max::s_isInitialized);
  }
  // The engine went out of scope with the block and took Max with it, so the static fields must be
  // back to their empty state.
  EXPECT_FALSE(Max::s_isInitialized);
  EXPECT_EQ(Max::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace game
