/*
 * Parses the options, then prints help, checks the designer data or plays the game. Playing
 * prepares the profile folder, takes its lock, loads the designer data, and builds one engine that
 * owns the saves and services. The session then begins, the scene loads, and one of four ways of
 * running follows: replay, picture, window or headless. A run that completes ends in FinishRun,
 * which writes what is still pending. The exit code is 0 for success, 2 for options or a scene
 * name that can't be used, and 1 for failures such as a locked profile or bad designer data.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/AdOverlayView.hpp"
#include "app/BusyLab.hpp"
#include "app/EngineDemo.hpp"
#include "app/Options.hpp"
#include "app/PageProbe.hpp"
#include "app/PlaySession.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/HeadlessRunner.hpp"
#include "engine/platform/PersistingPreferenceStore.hpp"
#include "engine/platform/Profile.hpp"
#include "engine/platform/ProfileLock.hpp"
#include "engine/services/AdNetwork.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Attribution.hpp"
#include "engine/services/HttpAnalytics.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "engine/services/SocialNetwork.hpp"
#include "engine/render/IconSheet.hpp"
#include "engine/storage/SqlitePreferenceStore.hpp"
#include "engine/ui/UIReport.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/content/AssetCheck.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/HotReload.hpp"
#include "game/content/Scenes.hpp"
#include "game/content/Sound.hpp"
#include "game/data/ConfigRanges.hpp"
#include "game/services/DeploymentSettings.hpp"

namespace {

constexpr std::int64_t kDefaultHeadlessFrames = 600;
// The profile's files besides the saves.
constexpr const char* kLogFile = "missile-base.log";
constexpr const char* kAnalyticsFile = "analytics.jsonl";
constexpr const char* kAnalyticsQueueFile = "analytics-queue.db";
constexpr const char* kSocialFile = "social.jsonl";
constexpr std::int64_t kMostAutoplayFrames = 4 * 3600 * 60;  // a bot with a goal gives up after 4 hours
constexpr double kAnalyticsDrainSeconds = 5.0;

// Reads the link Linux keeps to the running program, which gives its real path even when it was
// started through PATH or a symlink. Where that fails, argv0 serves, with null turned into an
// empty string because std::string can't be built from null.
std::string ExecutablePath(const char* argv0) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0 ? argv0 : "") : self.string();
}

// Analytics: with an endpoint in the deployment settings, the events are queued in the profile and
// posted to it (and still written to the local file); without one, the local file alone.
void AddAnalytics(engine::Engine& engine, const std::string& profile, const game::DeploymentSettings& settings,
                  const app::Options& options) {
  const std::string localFile = profile + "/" + kAnalyticsFile;
  // The store must already be set on the engine. Without one there is no place to keep an
  // installation id, so the local file is used even if an endpoint is configured.
  auto* store = engine.Get<engine::PreferenceStore>();
  if (!settings.analyticsEndpoint.empty() && store) {
    engine::services::HttpAnalyticsSettings http;
    http.endpoint = settings.analyticsEndpoint;
    http.queuePath = profile + "/" + kAnalyticsQueueFile;
    http.localCopyPath = localFile;
    http.seed = options.seed;
    // Event times then follow the game's clock instead of the machine's: with a start of
    // 1700000000 and 90 unscaled seconds played, an event is stamped 1700000090.
    if (options.clockStart > 0) {
      const double start = static_cast<double>(options.clockStart);
      http.clock = [&engine, start] { return start + engine.time().unscaledTime; };
    }
    bool made = false;
    // InstallationId reports through made whether the id is new, so made can be copied only after
    // this call.
    http.installationId = engine::services::InstallationId(*store, made);
    http.newInstallation = made;
    // A null result falls through to the local file below. The return matters: without it,
    // LocalAnalytics would be set over the service just installed. The pump is added only here, as
    // the local file has no queue to send.
    if (auto analytics = engine::services::HttpAnalytics::Open(http)) {
      engine.Set<engine::services::Analytics>(std::move(analytics));
      engine.Add<engine::services::HttpAnalyticsPump>();
      return;
    }
    engine::Log::Error("analytics stay in the local file this time");
  }
  engine.Set<engine::services::Analytics>(std::make_unique<engine::services::LocalAnalytics>(localFile));
}

// The outside services, each with its local implementation writing into the profile folder.
void AddServices(engine::Engine& engine, const std::string& profile, const game::DeploymentSettings& settings,
                 const app::Options& options) {
  // The engine gets its own copy, since the caller's settings are a temporary that ends with the
  // call to AddServices.
  engine.Set<game::DeploymentSettings>(std::make_unique<game::DeploymentSettings>(settings));
  AddAnalytics(engine, profile, settings, options);
  engine.Set<engine::services::Attribution>(std::make_unique<engine::services::LocalAttribution>());
  engine.Set<engine::services::SocialNetwork>(
      std::make_unique<engine::services::LocalSocialNetwork>(profile + "/" + kSocialFile));
  // Its advertisements cover the screen until the player closes them, as a phone's do.
  engine::services::LocalAdNetworkSettings ads;
  ads.closeWhenDone = false;
  engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>(ads));
  engine.Add<engine::services::AdOverlay>(engine);
  engine::Log::Info("ad service key " + game::DeploymentSettings::Masked(settings.sdkKey));
}

// What follows a run, wherever it ended: the UI report, the saves, the analytics still queued (a
// few seconds' try; what doesn't go now goes at the next start), and the run's last log line.
void FinishRun(engine::Engine& engine, app::PlaySession& session, std::int64_t frames, const std::string& uiReport) {
  // The report is written first, while the scene is as the run left it. A failure here is only
  // logged, so the saves and analytics below still get their turn.
  if (!uiReport.empty() && !engine::ui::WriteUIReport(engine, uiReport)) {
    engine::Log::Error("the UI report can't be written to " + uiReport);
  }
  // End comes before Save, so that any preference it still changes is written too.
  session.End();
  if (auto* prefs = engine.Get<engine::PreferenceStore>()) prefs->Save();
  // Only HttpAnalytics has a queue to empty; with LocalAnalytics the cast gives null and the step
  // is skipped.
  if (auto* analytics = dynamic_cast<engine::services::HttpAnalytics*>(engine.Get<engine::services::Analytics>())) {
    analytics->SendEventsBuffer();
    analytics->Drain(kAnalyticsDrainSeconds);
  }
  engine::Log::Info("ran " + std::to_string(frames) + " frames in scene '" + engine.activeScene().name() + "'");
}

// The designer data as a designer checks it: each problem on its own line, or one line saying all is well.
int CheckAssets(const app::Options& options, const char* argv0) {
  // The same search as in Run, so the folder checked is the one a game started with these options
  // would load.
  const std::string assets = game::content::FindAssetsDirectory(
      options.assets, std::getenv(game::content::kAssetsEnvironment), ExecutablePath(argv0));
  const game::content::AssetProblems problems = game::content::CheckAssets(assets);
  std::fputs(game::RangesReport().c_str(), stdout);  // what every number may be, checked below
  for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!problems.empty()) {
    std::fprintf(stderr, "%zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s", assets.c_str());
    return 1;
  }
  std::printf("the designer data in %s is fine\n", assets.c_str());
  return 0;
}

// Returns the process exit code. The order of steps carries meaning: the folder must exist before
// the lock, the lock comes before the log and saves are opened, and the store is set before the
// services that look it up.
int Run(const app::Options& options, const char* argv0) {
  const std::string profile = options.profile.empty() ? engine::DefaultProfileDirectory() : options.profile;
  if (!engine::EnsureDirectory(profile)) {
    engine::Log::Error("cannot create the profile folder " + profile);
    return 1;
  }
  // Outputs go anywhere but over the profile's own files (a recording written over the saves would
  // truncate the live store).
  const std::vector<std::string> profileFiles = {
      engine::ProfileLock::kFileName, kLogFile, kAnalyticsFile, kAnalyticsQueueFile, kSocialFile,
      game::kSettingsFileName};
  // An empty path means the option wasn't given. The check precedes the lock and every output, so
  // a refused path has not been opened or truncated.
  for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--record", options.record},
                                     {"--screenshot", options.screenshot},
                                     {"--autoplay-report", options.autoplayReport},
                                     {"--ui-report", options.uiReport}}) {
    if (!path.empty() && engine::IsProfileFile(profile, path, profileFiles)) {
      engine::Log::Error(std::string(option) + " " + path + ": refused, it is one of the profile's own files in " +
                         profile + "; write it elsewhere");
      return 2;
    }
  }
  std::string lockError;
  // Keep this a named local: the lock lasts as long as the object. It is taken before the log and
  // the saves are opened, so a second game on the same profile stops here without writing to them.
  const auto profileLock = engine::ProfileLock::Take(profile, lockError);
  if (!profileLock) {
    engine::Log::Error(lockError);
    return 1;
  }
  engine::Log::OpenFile(profile + "/" + kLogFile);

  const std::string assets = game::content::FindAssetsDirectory(
      options.assets, std::getenv(game::content::kAssetsEnvironment), ExecutablePath(argv0));
  auto designerData = std::make_unique<game::content::DesignerData>();
  std::string error;
  // Loading comes before the saves are opened, so unusable data ends the run with them untouched.
  if (!game::content::LoadDesignerData(assets, *designerData, error)) {
    engine::Log::Error("the designer data can't be used: " + error);
    return 1;
  }

  auto session = std::make_shared<app::PlaySession>(options);
  // Open must succeed before the engine is made, because the engine is constructed with the
  // session's seed.
  if (!session->Open()) return 2;
  // On the heap: in the browser the game outlives this function (see RunWindow).
  auto game = std::make_shared<engine::Engine>(session->seed());
  engine::Engine& engine = *game;
  if (options.width > 0) {  // a headless run's screen; a window or a picture sets its own below
    engine.screen().width = options.width;
    engine.screen().height = options.height;
  }
  std::unique_ptr<engine::PreferenceStore> store =
      engine::SqlitePreferenceStore::Open(profile + "/" + engine::kPreferencesFileName);
  if (!store) {
    engine::Log::Error("the saves in " + profile + " can't be opened; progress will not be kept this time");
    auto memory = std::make_unique<engine::MemoryPreferenceStore>();
    memory->reportedHealth = engine::StoreHealth::ReadOnly;
    store = std::move(memory);
  }
  // The session works on the bare store before anything else reads it; AddServices, for one, looks
  // up the installation id there.
  if (!session->PrepareSaves(*store)) return 2;
  engine.Set<engine::PreferenceStore>(std::make_unique<engine::PersistingPreferenceStore>(std::move(store)));
  engine.Set<game::content::DesignerData>(std::move(designerData));
  AddServices(engine, profile,
              game::DeploymentSettings::Load(profile + "/" + game::kSettingsFileName,
                                             [](const char* name) { return std::getenv(name); }),
              options);
  engine.Add<engine::Input>();
  // Rich text gives each inline picture the width of its drawing (headless runs lay out the same).
  engine::ui::UISystem::For(engine).SetSpriteMetrics(engine::render::IconSheet::MeasureShapes());
  // The window being hidden or shown reaches the social network's visibility callback; a hidden
  // game saves, since a phone may end it without another word.
  auto& visibility = engine.Add<engine::AppVisibility>();
  // SetGameShown is called on the local implementation, hence the cast. The callback keeps a raw
  // pointer, so the SocialNetwork service must not be replaced while the callback is registered.
  if (auto* social =
          dynamic_cast<engine::services::LocalSocialNetwork*>(engine.Get<engine::services::SocialNetwork>())) {
    visibility.onVisibilityChanged.Add([social](bool shown) { social->SetGameShown(shown); });
  }
  visibility.onVisibilityChanged.Add([&engine](bool shown) {
    if (auto* prefs = engine.Get<engine::PreferenceStore>(); prefs && !shown) prefs->Save();
  });
  // Sound only where someone can hear it: not in headless or picture runs.
  game::content::AddSound(engine, assets, !options.headless && options.screenshot.empty());
  // All scenes must be registered before the name is looked up and loaded below.
  game::content::RegisterScenes(engine);
  app::RegisterEngineDemo(engine);
  app::RegisterBusyLab(engine);
  app::ExposeToPage(game);

  std::string scene = session->Scene(game::content::kStartupScene);
  // In the browser an unknown scene name is reported on the page and the startup scene is used
  // instead. On the desktop the name is kept, and the failed load below lists the known scenes and
  // returns 2.
  if (!engine.scenes().Has(scene) && app::OptionsComeFromThePage()) {
    app::ShowOnPage("--scene needs the name of a scene of this game, not '" + scene + "'");
    scene = game::content::kStartupScene;
  }
  // Begin comes after the fallback, so the session is told the scene that will really be loaded,
  // and before the load itself.
  if (!session->Begin(engine, scene)) return 1;
  if (!engine.LoadSceneNow(scene)) {
    std::fprintf(stderr, "known scenes:");
    for (const auto& name : engine.scenes().Names()) std::fprintf(stderr, " \"%s\"", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }

  // A replay takes precedence over the picture, window and headless runs. Replay plays to its end
  // while the arguments are evaluated, and its frame count goes to FinishRun.
  if (session->replaying()) {
    FinishRun(engine, *session, session->Replay(engine), options.uiReport);
    return 0;
  }
  // Tested before the headless option, so a picture is made with or without it. Zero frames
  // becomes 1, while a zero render scale or width leaves the PictureOptions defaults in place.
  if (!options.screenshot.empty()) {
    engine::PictureOptions picture;
    picture.frames = options.frames > 0 ? options.frames : 1;
    picture.frameTime = options.fixedDt;
    picture.showStats = options.stats;
    if (options.renderScale > 0.0f) picture.renderScale = options.renderScale;
    picture.onGraphicsReady = app::AttachAdOverlayView;
    if (options.width > 0) {
      picture.width = options.width;
      picture.height = options.height;
    }
    if (!engine::RunToPicture(engine, picture, options.screenshot)) return 1;
    FinishRun(engine, *session, picture.frames, options.uiReport);
    return 0;
  }
  if (!options.headless && engine::WindowAvailable()) {
    engine::WindowOptions window;
    window.frames = options.frames;
    window.showStats = options.stats;
    window.renderScale = options.renderScale;
    window.onGraphicsReady = app::AttachAdOverlayView;
    // The callback shares ownership of the session, because in the browser it is still called
    // after Run has returned.
    window.keepPlaying = [session] { return session->KeepPlaying(); };
    if (options.width > 0) {
      window.width = options.width;
      window.height = options.height;
    }
    // Holds the game and session alive until the window run finishes, and copies the report path
    // because options belongs to main. FinishRun is called from here, not after RunWindow, which
    // in the browser returns before the game is over.
    window.onFinished = [game, session, report = options.uiReport](std::int64_t frames) {
      FinishRun(*game, *session, frames, report);
    };
    engine.Add<game::content::DesignerDataHotReload>(assets);  // F5 reads the designer data again
    // False means no window opened, and the same engine goes on to the headless run, which calls
    // FinishRun itself.
    if (engine::RunWindow(engine, window)) return 0;
    engine::Log::Warning("no window could be opened; running headless");
  } else if (!options.headless) {
    engine::Log::Info("no display; running headless");
  }
  engine::HeadlessRunner runner(engine);
  engine::RunOptions run;
  // Without a frame count the run lasts 600 frames, or up to 864,000 when the bot has a number of
  // strikes to reach. An explicit count wins over both: 1200 frames with a strike goal stays at
  // 1200. KeepPlaying can end the run sooner.
  run.frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
  if (options.frames == 0 && options.autoplayStrikes > 0) run.frames = kMostAutoplayFrames;
  run.frameTime = options.fixedDt;
  FinishRun(engine, *session, runner.Run(run, [session](std::int64_t) { return session->KeepPlaying(); }),
            options.uiReport);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<app::Options> options;
  if (app::OptionsComeFromThePage()) {
    std::vector<std::string> problems;
    // Options from the page are taken as far as they are valid, with each problem shown there. The
    // command line is strict instead: one that can't be parsed ends with the error and the usage
    // text.
    options = app::ParseOptionsKeepingTheValid(args, problems);
    for (const std::string& problem : problems) app::ShowOnPage(problem);
  } else {
    options = app::ParseOptions(args, error);
  }
  if (!options) {
    std::fprintf(stderr, "missile-base: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (options->helpTable) {
    std::fputs(app::OptionsTable().c_str(), stdout);
    return 0;
  }
  // Needs neither the profile nor its lock, so the data can be checked while a game is running.
  if (options->checkAssets) {
    return CheckAssets(*options, argc > 0 ? argv[0] : nullptr);
  }
  // An exception leaves Run without passing through FinishRun, so the final save and the sending
  // of analytics there don't happen. Unwinding still destroys Run's locals, the profile lock among
  // them.
  try {
    return Run(*options, argc > 0 ? argv[0] : nullptr);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("fatal: ") + e.what());
    return 1;
  }
}
