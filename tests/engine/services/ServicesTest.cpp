/*
 * Tests the local versions of three services, which need no network: analytics and the social
 * network write JSON lines to a file, and the ad network plays its part by simulated time.
 * Analytics events sit in a buffer until SendEventsBuffer appends them. An advertisement goes
 * through initialise, load, show and close, and moves on when Advance is called, so the tests
 * choose exact moments just before and at each limit. Recorder collects the ad callbacks in one
 * list, which makes their order part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/services/Analytics.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "tests/engine/services/TempFile.hpp"

namespace engine::services {
namespace {

using testing_support::TempFile;

TEST(LocalAnalyticsTest, BuffersUntilSentThenAppendsJsonLinesWithParamsInOrder) {
  TempFile file("analytics.jsonl");
  LocalAnalytics analytics(file.path());
  // The keys are out of alphabetical order, so the expected line shows that parameters keep the
  // order they were given in.
  analytics.ReportEvent("open_lab", {{"lab_name", std::string("Laboratory 1")}, {"soft_coins", 5}, {"a", 1}});
  analytics.ReportEvent("first_rocket_launch");
  EXPECT_TRUE(file.Lines().empty());
  analytics.SendEventsBuffer();
  // A second round proves that sending appends: the first two lines must still be there
  // afterwards.
  analytics.ReportEvent("zeta", {{"z", 1}, {"b", std::string("2")}});
  analytics.SendEventsBuffer();
  EXPECT_EQ(file.Lines(), (std::vector<std::string>{
                              R"({"event":"open_lab","params":{"lab_name":"Laboratory 1","soft_coins":5,"a":1}})",
                              R"({"event":"first_rocket_launch","params":{}})",
                              R"({"event":"zeta","params":{"z":1,"b":"2"}})"}));
  EXPECT_TRUE(analytics.buffered().empty());
}

// The folder doesn't exist, so the file can't be opened. The event must stay in the buffer, where
// a later send can still pick it up.
TEST(LocalAnalyticsTest, UnwritableFileKeepsTheEventsBuffered) {
  LocalAnalytics analytics("/nonexistent-folder/analytics.jsonl");
  analytics.ReportEvent("upgrade", {{"type", std::string("speed")}});
  analytics.SendEventsBuffer();
  EXPECT_EQ(analytics.buffered().size(), 1u);
}

// Records what the network reports, in order.
struct Recorder {
  std::vector<std::string> calls;
  // The handlers keep a pointer to this recorder, so it must stay where it is for as long as the
  // network may raise events.
  void Attach(AdNetwork& ads, AdKind kind, const char* prefix) {
    auto& e = ads.Events(kind);
    // Copied into a string that each handler then holds for itself, so nothing depends on how long
    // the caller's characters live.
    const std::string p = prefix;
    e.onLoaded.Add([this, p](const std::string&) { calls.push_back(p + "loaded"); });
    e.onLoadFailed.Add([this, p](const std::string&) { calls.push_back(p + "loadFailed"); });
    e.onDisplayFailed.Add([this, p](const std::string&) { calls.push_back(p + "displayFailed"); });
    e.onDisplayed.Add([this, p](const std::string&) { calls.push_back(p + "displayed"); });
    e.onHidden.Add([this, p](const std::string&) { calls.push_back(p + "hidden"); });
    e.onRewardReceived.Add([this, p](const std::string&) { calls.push_back(p + "reward"); });
    e.onRevenuePaid.Add([this, p](const std::string&) { calls.push_back(p + "revenue"); });
  }
};

// Round figures that the tests count with: initialised at 0.5 s, loaded 1 s later, watched to the
// end after 5 s. An advertisement stays open until Close, unless a test sets closeWhenDone.
LocalAdNetworkSettings Quick() {
  LocalAdNetworkSettings s;
  s.initLatency = 0.5f;
  s.loadLatency = 1.0f;
  s.adDuration = 5.0f;
  s.closeWhenDone = false;
  return s;
}

TEST(LocalAdNetworkTest, InitialisesThenLoadsAfterTheirLatency) {
  LocalAdNetwork ads(Quick());
  int initialised = 0;
  ads.onSdkInitialized.Add([&] { ++initialised; });
  ads.Load(AdKind::Rewarded, "r");  // waits for the initialisation
  ads.Initialize();
  ads.Advance(0.4f);
  EXPECT_FALSE(ads.IsInitialized());
  ads.Advance(0.1f);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(initialised, 1);
  // The load asked for early starts its 1 s when the initialisation is done, not at the call: 0.9
  // s is too soon, and the 0.1 s after it completes the load.
  ads.Advance(0.9f);
  EXPECT_FALSE(ads.IsReady(AdKind::Rewarded, "r"));
  ads.Advance(0.1f);
  EXPECT_TRUE(ads.IsReady(AdKind::Rewarded, "r"));
  // Readiness belongs to the kind as well as the id, so the same id says nothing about the other
  // kind.
  EXPECT_FALSE(ads.IsReady(AdKind::Interstitial, "r"));
}

TEST(LocalAdNetworkTest, NoFillFailsTheLoad) {
  auto settings = Quick();
  // With a fill rate of 0 the load fails after its latency.
  settings.fillRate = 0.0f;
  LocalAdNetwork ads(settings);
  Recorder recorder;
  recorder.Attach(ads, AdKind::Interstitial, "i.");
  ads.Initialize();
  ads.Advance(1.0f);
  ads.Load(AdKind::Interstitial, "i");
  ads.Advance(1.0f);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"i.loadFailed"}));
  // Showing without a loaded advertisement is answered with a display failure and not with
  // silence, so a caller waiting for the end always hears something.
  ads.Show(AdKind::Interstitial, "i");
  EXPECT_EQ(recorder.calls.back(), "i.displayFailed");
}

// A rewarded advertisement grants its reward only when watched to the end.
TEST(LocalAdNetworkTest, RewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    float watched;
    std::vector<std::string> expected;
  };
  // The limit itself counts as watched: 4.9 of 5 s gives no reward, 5.0 does, and it comes before
  // hidden. Revenue is paid in both cases.
  const Case cases[] = {
      {4.9f, {"r.loaded", "r.displayed", "r.revenue", "r.hidden"}},
      {5.0f, {"r.loaded", "r.displayed", "r.revenue", "r.reward", "r.hidden"}},
  };
  // A new network and recorder for each case, so no calls carry over.
  for (const auto& c : cases) {
    LocalAdNetwork ads(Quick());
    Recorder recorder;
    recorder.Attach(ads, AdKind::Rewarded, "r.");
    ads.Initialize();
    ads.Advance(0.5f);
    ads.Load(AdKind::Rewarded, "r");
    ads.Advance(1.0f);
    ads.Show(AdKind::Rewarded, "r");
    ASSERT_TRUE(ads.overlay().has_value());
    EXPECT_FALSE(ads.IsReady(AdKind::Rewarded, "r"));  // shown once
    ads.Advance(c.watched);
    ads.Close();
    EXPECT_FALSE(ads.overlay().has_value());
    EXPECT_EQ(recorder.calls, c.expected) << c.watched;
  }
}

TEST(LocalAdNetworkTest, ClosesByItselfWhenToldSo) {
  auto settings = Quick();
  // Close isn't called in this test: advancing by the full 5 s must end the advertisement and
  // report it hidden. An interstitial gives no reward.
  settings.closeWhenDone = true;
  LocalAdNetwork ads(settings);
  Recorder recorder;
  recorder.Attach(ads, AdKind::Interstitial, "i.");
  ads.Initialize();
  ads.Advance(0.5f);
  ads.Load(AdKind::Interstitial, "i");
  ads.Advance(1.0f);
  ads.Show(AdKind::Interstitial, "i");
  ads.Advance(5.0f);
  EXPECT_FALSE(ads.overlay().has_value());
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"i.loaded", "i.displayed", "i.revenue", "i.hidden"}));
}

TEST(LocalAdNetworkTest, DisplayFailureConsumesTheAdvertisement) {
  auto settings = Quick();
  // The load still succeeds; it is the showing that fails. The advertisement is used up by it, so
  // another Load is needed before the next Show.
  settings.displayFailureRate = 1.0f;
  LocalAdNetwork ads(settings);
  Recorder recorder;
  recorder.Attach(ads, AdKind::Rewarded, "r.");
  ads.Initialize();
  ads.Advance(0.5f);
  ads.Load(AdKind::Rewarded, "r");
  ads.Advance(1.0f);
  ads.Show(AdKind::Rewarded, "r");
  EXPECT_FALSE(ads.overlay().has_value());
  EXPECT_FALSE(ads.IsReady(AdKind::Rewarded, "r"));
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"r.loaded", "r.displayFailed"}));
}

TEST(LocalSocialNetworkTest, LogsInitActivationAndEventsAndForwardsVisibility) {
  TempFile file("social.jsonl");
  LocalSocialNetwork social(file.path());
  std::vector<bool> shown;
  bool completed = false;
  social.Init([&] { completed = true; }, [&](bool isShown) { shown.push_back(isShown); });
  // Checked straight after Init, so the callback has to run before Init returns.
  EXPECT_TRUE(completed);
  EXPECT_TRUE(social.IsInitialized());
  social.ActivateApp();
  // The missing value leaves no trace in the written line, which holds just the event and its
  // parameters.
  social.LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", "World_2 : Level_5"}, {"fb_success", "1"}});
  social.SetGameShown(false);
  social.SetGameShown(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  // Three lines, although the visibility changed twice: those changes go to the callback and not
  // to the file.
  EXPECT_EQ(file.Lines(),
            (std::vector<std::string>{R"({"init":true})", R"({"activateApp":true})",
                                      R"({"event":"fb_mobile_level_achieved","params":{"fb_level":"World_2 : Level_5","fb_success":"1"}})"}));

  LocalSocialNetwork failing(file.path(), /*initSucceeds=*/false);
  failing.Init([] {}, [](bool) {});
  EXPECT_FALSE(failing.IsInitialized());
}

}  // namespace
}  // namespace engine::services
