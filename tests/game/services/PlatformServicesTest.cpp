/*
 * Checks the services around the game: analytics events, the Facebook manager, the internet probe
 * and the deployment settings. Analytics and social calls go to local implementations that write
 * JSON lines to a temporary file, and the tests compare those lines. The probe makes real loopback
 * requests while engine frames are stepped by hand. Settings are loaded from temporary files and a
 * fake environment, with the log captured to see which problems are named and that rejected values
 * stay out of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/UserData.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/InternetConnectionChecker.hpp"
#include "game/services/Max.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/game/services/FakeAdNetwork.hpp"
#include "tests/support/TestSupport.hpp"

namespace game {
namespace {

using testing_support::TempFile;

// --- analytics catalogue -------------------------------------------------------------------------

TEST(AnalyticsEventsTest, EveryEventCarriesItsParametersInOrder) {
  TempFile file("analytics.jsonl");
  engine::MemoryPreferenceStore store;
  Config config;
  config.initSoftMoney = 70;
  UserData user(store, "userData", config);
  user.rocketLevel = 2;
  user.stackLevel = 1;
  user.rocketLaunchesAmount = 3;
  // The player's state as most events carry it. It repeats the values set above, with soft_coins
  // coming from the config's initial 70, so both places must change together.
  const std::string snapshot = R"("soft_coins":70,"rocket_value":2,"player_stack_value":1,"rocket_launches_amount":3)";

  engine::services::LocalAnalytics analytics(file.path());
  analytics::ReportOpenLab(analytics, "Laboratory 1", user);
  analytics::ReportUpgrade(analytics, analytics::kUpgradePlacesAmount, "FuilFactory1", 2, user);
  analytics::ReportUpgrade(analytics, analytics::kUpgradeSpeed, analytics::kPlayerId, 1, user);
  analytics::ReportFirstRocketLaunch(analytics);
  // Compared as a difference, so saves made earlier don't count.
  const int savesBefore = store.saveCount();
  analytics::ReportRocketLaunch(analytics, user);  // saves, then sends
  EXPECT_EQ(store.saveCount(), savesBefore + 1);
  // All five events reported so far are in the file before the explicit SendEventsBuffer below.
  EXPECT_EQ(file.Lines().size(), 5u);
  analytics::ReportBuyPlace(analytics, "OilFactory1", user);  // two events, sent once after both
  analytics::ReportAd(analytics, analytics::kVideoAdsAvailable, analytics::kRewarded, "user_stack_upgrade",
                      analytics::kResultNotAvailable, false);
  // Flushes whatever is still buffered, so the file holds all eight events when it is compared.
  analytics.SendEventsBuffer();

  // Lines are compared as whole texts, which pins the order of events and of the keys inside them.
  // The plain buy_place event has its id between soft_coins and rocket_value, so it can't reuse
  // the snapshot text.
  EXPECT_EQ(file.Lines(),
            (std::vector<std::string>{
                R"({"event":"open_lab","params":{"lab_name":"Laboratory 1",)" + snapshot + "}}",
                R"({"event":"upgrade","params":{"type":"placesAmount","id":"FuilFactory1","level":2,)" + snapshot + "}}",
                R"({"event":"upgrade","params":{"type":"speed","id":"player","level":1,)" + snapshot + "}}",
                R"({"event":"first_rocket_launch","params":{}})",
                R"({"event":"rocket_launch","params":{)" + snapshot + "}}",
                R"({"event":"buy_place_OilFactory1","params":{)" + snapshot + "}}",
                R"({"event":"buy_place","params":{"soft_coins":70,"id":"OilFactory1","rocket_value":2,"player_stack_value":1,"rocket_launches_amount":3}})",
                R"({"event":"video_ads_available","params":{"ad_type":"rewarded","placement":"user_stack_upgrade","result":"not_available","connection":"0"}})"}));
}

// --- social network --------------------------------------------------------------------------------

class FacebookManagerTest : public ::testing::Test {
 protected:
  // Sets the social network on the engine and keeps a raw pointer to it for driving the game's
  // visibility. Call it before adding a FacebookManager, which starts using the network as soon as
  // it is added.
  void Use(bool initSucceeds) {
    social = &static_cast<engine::services::LocalSocialNetwork&>(engine.Set<engine::services::SocialNetwork>(
        std::make_unique<engine::services::LocalSocialNetwork>(file.path(), initSucceeds)));
  }
  // Declared before the engine, so it is destroyed after it and the path stays valid while the
  // network lives.
  TempFile file{"social.jsonl"};
  engine::Engine engine;
  engine::services::LocalSocialNetwork* social = nullptr;
};

TEST_F(FacebookManagerTest, InitialisesActivatesAndSurvivesSceneLoads) {
  Use(true);
  auto* manager = engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  EXPECT_EQ(FacebookManager::Instance.Get(), manager);
  EXPECT_TRUE(FacebookManager::IsInitialized);
  EXPECT_TRUE(engine.IsKeptAcrossScenes(&manager->gameObject()));
  // Both lines are written by adding the component alone; no frame has been stepped.
  EXPECT_EQ(file.Lines(), (std::vector<std::string>{R"({"init":true})", R"({"activateApp":true})"}));

  // A second manager (the start-up scene opened again) only logs the activation.
  auto* second = engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  EXPECT_EQ(FacebookManager::Instance.Get(), second);
  EXPECT_EQ(file.Lines().back(), R"({"activateApp":true})");
  // One initialization and two activations: the second manager didn't initialize the network
  // again, though it did take over Instance.
  EXPECT_EQ(file.Lines().size(), 3u);

  second->CompleteGameLevel(2, 5);
  second->FirstStartGame();
  const auto lines = file.Lines();
  // Index 3 follows the three start-up lines. World 2 and level 5 are joined into the single text
  // "World_2 : Level_5".
  EXPECT_EQ(lines[3], R"({"event":"fb_mobile_level_achieved","params":{"fb_level":"World_2 : Level_5","fb_success":"1"}})");
  EXPECT_EQ(lines[4], R"({"event":"fb_mobile_achievement_unlocked","params":{"fb_description":"First start game"}})");
}

TEST_F(FacebookManagerTest, FailedInitialisationIsLoggedAndLeavesTheFlagDown) {
  Use(false);
  // Capturing has to begin before the manager is added, since the failure is logged while it
  // starts.
  engine::LogCapture log;
  engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  EXPECT_FALSE(FacebookManager::IsInitialized);
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(FacebookManagerTest, HiddenGameStopsScaledTimeAndTheAdsCooldown) {
  Use(true);
  // The fake network never finishes its initialization here; the cooldown below runs down
  // regardless.
  engine.Set<engine::services::AdNetwork>(std::make_unique<testing_support::FakeAdNetwork>(engine));
  engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  Max* max = engine.CreateObject("Max")->AddComponent<Max>();
  max->adsCooldawn = 20.0f;
  social->SetGameShown(false);
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  // 100 frames of 0.1 s are 10 s. With the time scale at 0 they leave the cooldown at 20; the same
  // frames after the game is shown again bring it to 10.
  testing_support::Step(engine, 100, 0.1f);
  EXPECT_EQ(max->adsCooldawn, 20.0f);
  social->SetGameShown(true);
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  testing_support::Step(engine, 100, 0.1f);
  EXPECT_NEAR(max->adsCooldawn, 10.0f, 1e-3);
}

// --- reachability probe ------------------------------------------------------------------------

TEST(InternetConnectionCheckerTest, ReflectsWhetherTheProbeCompleted) {
  SKIP_WITHOUT_PROCESSES();
  testing_support::LocalHttpServer server("ok");
  // A probe sent here is expected to fail, which is what takes the flag down in the first half of
  // the test.
  const std::string closed = "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/";
  engine::Engine engine;
  auto* runner = engine.CreateObject("Runner")->AddComponent<testing_support::ProbeComponent>();
  // Steps frames until the checker's flag equals the expected value and returns whether that
  // happened within 3000 frames. The flag must start out different, otherwise this succeeds
  // without waiting for a probe.
  auto probeSettles = [&](InternetConnectionChecker& checker, bool expected) {
    // The request runs on real sockets: give it a moment between frames.
    return testing_support::StepUntil(
        engine,
        [&] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return checker.hasInternetConnection == expected;
        },
        3000);
  };

  InternetConnectionChecker down(*runner, 120.0f, closed);
  EXPECT_TRUE(down.hasInternetConnection);  // until a probe says otherwise
  testing_support::Step(engine, 5);
  EXPECT_TRUE(down.hasInternetConnection);  // not started: no probe
  down.StartCheck();
  EXPECT_TRUE(probeSettles(down, false));
  down.Stop();

  InternetConnectionChecker up(*runner, 120.0f, server.Url());
  // Taken down by hand, since the flag starts out true and would otherwise match before any probe
  // had completed.
  up.hasInternetConnection = false;
  up.StartCheck();
  EXPECT_TRUE(probeSettles(up, true));
  EXPECT_EQ(server.requests(), 1);
  testing_support::Step(engine, 400, 0.25f);  // 100 s: less than the pause
  EXPECT_EQ(server.requests(), 1);
  // Taken down again, so that its return to true shows a second completed probe.
  up.hasInternetConnection = false;
  // 25 s more make at least 125 s since the first probe, past the pause of 120 s, so the next
  // request goes out.
  testing_support::Step(engine, 100, 0.25f);
  EXPECT_TRUE(probeSettles(up, true));
  EXPECT_EQ(server.requests(), 2);
}

TEST(InternetConnectionCheckerTest, EmptyAddressTakesTheDeploymentSetting) {
  engine::Engine engine;
  auto* runner = engine.CreateObject("Runner")->AddComponent<testing_support::ProbeComponent>();
  // With no settings set on the engine, the address comes from a default-constructed
  // DeploymentSettings.
  EXPECT_EQ(InternetConnectionChecker(*runner, 120.0f).probeAddress, DeploymentSettings().probeAddress);
  DeploymentSettings settings;
  settings.probeAddress = "http://probe.invalid/";
  // Once the engine holds settings, a newly built checker takes its address from those instead.
  engine.Set<DeploymentSettings>(std::make_unique<DeploymentSettings>(settings));
  EXPECT_EQ(InternetConnectionChecker(*runner, 120.0f).probeAddress, "http://probe.invalid/");
}

// --- deployment settings -------------------------------------------------------------------------

TEST(DeploymentSettingsTest, DefaultsArePlaceholdersOfTheRightForm) {
  const DeploymentSettings settings;
  EXPECT_TRUE(DeploymentSettings::IsSdkKey(settings.sdkKey));
  EXPECT_TRUE(DeploymentSettings::IsAdUnitId(settings.interstitialAdUnitId));
  EXPECT_TRUE(DeploymentSettings::IsAdUnitId(settings.rewardedAdUnitId));
  EXPECT_TRUE(DeploymentSettings::IsProbeAddress(settings.probeAddress));
  EXPECT_NE(settings.sdkKey.find("placeholder"), std::string::npos);
}

TEST(DeploymentSettingsTest, FormChecks) {
  // The accepted length. In the cases below, substr(1) leaves 85 characters, so adding one brings
  // the key back to 86 with just the last character different.
  const std::string key86(86, 'a');
  struct Case {
    // A pointer to one of the static form checks, so a single table can cover all four.
    bool (*check)(const std::string&);
    std::string text;
    bool valid;
  };
  // The pairs sit on the edges of each form: a key has 86 characters and may hold "-" but not "=";
  // an ad unit id has 16 lowercase hex digits; a probe address takes http but not https; an
  // endpoint takes either, or may be empty. Addresses with a space are refused.
  const Case cases[] = {
      {&DeploymentSettings::IsSdkKey, key86, true},
      {&DeploymentSettings::IsSdkKey, key86.substr(1), false},
      {&DeploymentSettings::IsSdkKey, key86.substr(1) + "-", true},
      {&DeploymentSettings::IsSdkKey, key86.substr(1) + "=", false},
      {&DeploymentSettings::IsAdUnitId, "0123456789abcdef", true},
      {&DeploymentSettings::IsAdUnitId, "0123456789ABCDEF", false},
      {&DeploymentSettings::IsAdUnitId, "0123456789abcde", false},
      {&DeploymentSettings::IsProbeAddress, "http://example.org/", true},
      {&DeploymentSettings::IsProbeAddress, "https://example.org/", false},
      {&DeploymentSettings::IsProbeAddress, "http://exa mple.org/", false},
      {&DeploymentSettings::IsEndpointAddress, "", true},
      {&DeploymentSettings::IsEndpointAddress, "https://collect.example.org/?query=INSERT", true},
      {&DeploymentSettings::IsEndpointAddress, "http://127.0.0.1:8123/", true},
      {&DeploymentSettings::IsEndpointAddress, "ftp://example.org/", false},
      {&DeploymentSettings::IsEndpointAddress, "http://a b/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << c.text;
}

TEST(DeploymentSettingsTest, FileThenEnvironmentAndWrongFormsAreIgnoredWithoutShowingThem) {
  TempFile file("settings.json");
  const std::string fileKey(86, 'F');
  const std::string envKey(80, 'E');  // wrong length
  // Mixes two well-formed values with a malformed rewardedAdUnitId and an unknown field, neither
  // of which may stop the good ones from loading.
  file.Write(R"({"sdkKey":")" + fileKey + R"(","interstitialAdUnitId":"aaaaaaaaaaaaaaaa","rewardedAdUnitId":"SECRET-BAD","other":1})");
  std::map<std::string, std::string> env{{"MISSILE_BASE_SDK_KEY", envKey},
                                         {"MISSILE_BASE_INTERSTITIAL_AD_UNIT_ID", "bbbbbbbbbbbbbbbb"},
                                         {"MISSILE_BASE_PROBE_ADDRESS", "http://127.0.0.1:1/"},
                                         {"MISSILE_BASE_ANALYTICS_ENDPOINT", "http://127.0.0.1:2/"}};
  engine::LogCapture log;
  // Looks names up in the map as the environment would, with null for a variable that isn't set.
  // The returned pointers belong to env, which outlives the call.
  const auto settings = DeploymentSettings::Load(file.path(), [&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
  // The environment's key has 80 characters and is refused, so the file's value stands rather than
  // the default.
  EXPECT_EQ(settings.sdkKey, fileKey);
  // Both sources give a well-formed id here, and the environment wins over the file.
  EXPECT_EQ(settings.interstitialAdUnitId, "bbbbbbbbbbbbbbbb");
  // The file's value is malformed and the environment has none, so the default remains.
  EXPECT_EQ(settings.rewardedAdUnitId, DeploymentSettings().rewardedAdUnitId);
  EXPECT_EQ(settings.probeAddress, "http://127.0.0.1:1/");
  EXPECT_EQ(settings.analyticsEndpoint, "http://127.0.0.1:2/");
  EXPECT_TRUE(DeploymentSettings().analyticsEndpoint.empty()) << "nothing leaves the machine unless told where";
  EXPECT_TRUE(log.Contains("sdkKey"));
  EXPECT_TRUE(log.Contains("rewardedAdUnitId"));
  // The log may name the field that was refused but must not quote its value, not even four
  // characters of the key.
  EXPECT_FALSE(log.Contains("EEEE"));
  EXPECT_FALSE(log.Contains("SECRET-BAD"));
  // The masked form must not show five characters of the key in a row.
  EXPECT_EQ(DeploymentSettings::Masked(fileKey).find("FFFFF"), std::string::npos);
}

TEST(DeploymentSettingsTest, MissingOrBrokenFileKeepsTheDefaults) {
  TempFile file("settings.json");
  // Nothing has been written to the path yet, so this load finds no settings there.
  const auto missing = DeploymentSettings::Load(file.path(), nullptr);
  EXPECT_EQ(missing.sdkKey, DeploymentSettings().sdkKey);
  file.Write("{broken");
  engine::LogCapture log;
  const auto broken = DeploymentSettings::Load(file.path(), nullptr);
  EXPECT_EQ(broken.sdkKey, DeploymentSettings().sdkKey);
  // Unparsable JSON also ends in the defaults, but the log names the file.
  EXPECT_TRUE(log.Contains("settings.json"));
}

// A FIFO would hang the start and a huge file cost its size many times over: neither is read.
TEST(DeploymentSettingsTest, OnlyASmallRegularFileIsRead) {
  SKIP_WITHOUT_SPECIAL_FILES();
  TempFile fits("settings.json");
  const std::string key(86, 'k');
  fits.Write(R"({"sdkKey":")" + key + R"("})");
  const std::string fifo = fits.folder() + "/fifo.json";
  // No process opens this FIFO for writing, so an ordinary blocking open for reading would wait
  // forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = fits.folder() + "/huge.json";
  // Well-formed JSON with an acceptable key. The padding alone equals the size limit, so the text
  // around it pushes the file over. If it were read, its key would replace the default and the
  // check below would fail.
  std::ofstream(huge) << R"({"sdkKey":")" << key << R"(","padding":")" << std::string(kMaxSettingsFileBytes, ' ')
                      << "\"}";
  const std::string folder = fits.folder() + "/folder.json";
  std::filesystem::create_directory(folder);

  for (const std::string& path : {fifo, huge, folder}) {
    // A fresh capture for each path, so a message about an earlier one can't satisfy the check.
    engine::LogCapture log;
    EXPECT_EQ(DeploymentSettings::Load(path, nullptr).sdkKey, DeploymentSettings().sdkKey) << path;
    EXPECT_TRUE(log.Contains("can't be used")) << path;
  }
  // The same key in a small regular file does load, so the refusals above are due to the kind and
  // size of the file, not its content.
  EXPECT_EQ(DeploymentSettings::Load(fits.path(), nullptr).sdkKey, key);
}

}  // namespace
}  // namespace game
