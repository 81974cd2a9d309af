/*
 * Runs the whole cycle of two kinds of advertisement: load, show, report, load again. Awake claims
 * the single live instance and initialises the ad service; its answer subscribes the handlers and
 * requests the first loads. From then on the service's events drive the state: a failed load
 * schedules a retry, while a hidden or undisplayable advertisement requests the next one at once.
 * Both kinds feed one cooldown, which holds back interstitials but not rewarded advertisements.
 */
#include "game/services/Max.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/services/Analytics.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/InternetConnectionChecker.hpp"

namespace game {

using engine::services::AdKind;

engine::Ref<Max> Max::Instance;
bool Max::s_isInitialized = false;

// The exponent is capped at 6, so the pause stops growing at 2^6 = 64 seconds however long the
// failures go on.
float Max::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

engine::services::AdNetwork* Max::Ads() const { return engine().Get<engine::services::AdNetwork>(); }

void Max::Awake() {
  // The flag is static, so it spans scenes: a manager created while another is live neither
  // subscribes nor takes over Instance.
  if (s_isInitialized) return;  // a second manager stays inert
  s_isInitialized = true;
  engine().KeepAcrossScenes(&gameObject());
  if (auto* ads = Ads()) {
    // Subscribed before Initialize, so that an answer given during that call is not missed.
    ads->onSdkInitialized.Subscribe(this, &Max::OnSdkInitialized);
    ads->SetSdkKey(settings_.sdkKey);
    ads->Initialize();
  } else {
    engine::Log::Warning("no ad service: advertisements stay off");
  }
  Instance = this;
}

void Max::OnDestroy() {
  // A manager that stayed inert leaves here; going on would clear the statics that belong to the
  // live one.
  if (Instance.Get() != this) return;
  SubscribeInterstitial(false);
  SubscribeRewarded(false);
  if (auto* ads = Ads()) ads->onSdkInitialized.Unsubscribe(this, &Max::OnSdkInitialized);
  Instance.Reset();
  s_isInitialized = false;
}

void Max::Update(float deltaTime) {
  // The last step may take the value slightly below zero, for example 0.01 - 0.016 = -0.006, so
  // readers test for > 0 and not for equality.
  if (adsCooldawn > 0.0f) adsCooldawn -= deltaTime;
}

void Max::Construct(const std::shared_ptr<InternetConnectionChecker>& checker, const std::shared_ptr<UserData>& data) {
  // Held as weak pointers: the scene stays the owner, and a checker that went with its scene
  // simply fails to lock in Report.
  internetConnectionChecker = checker;
  userData = data;
}

void Max::OnSdkInitialized() {
  InitializeInterstitialAds();
  InitializeRewardedAds();
  if (auto* ads = Ads()) ads->SetIsAgeRestrictedUser(false);
  IsInitialized = true;
}

// Adds or removes the handlers of one kind of advertisement.
void Max::SubscribeInterstitial(bool subscribe) {
  auto* ads = Ads();
  // The flag makes repeated calls harmless: a second subscribe would otherwise run each handler
  // twice per event. It changes only after the handlers were really added or removed.
  if (!ads || subscribe == subscribedInterstitial_) return;
  auto& e = ads->Events(AdKind::Interstitial);
  auto apply = [&](auto& event, auto handler) {
    if (subscribe)
      event.Subscribe(this, handler);
    else
      event.Unsubscribe(this, handler);
  };
  apply(e.onLoaded, &Max::OnInterstitialLoaded);
  apply(e.onLoadFailed, &Max::OnInterstitialLoadFailed);
  apply(e.onDisplayFailed, &Max::OnInterstitialDisplayFailed);
  apply(e.onHidden, &Max::OnInterstitialHidden);
  apply(e.onRevenuePaid, &Max::OnInterstitialRevenuePaid);
  subscribedInterstitial_ = subscribe;
}

void Max::SubscribeRewarded(bool subscribe) {
  auto* ads = Ads();
  if (!ads || subscribe == subscribedRewarded_) return;
  auto& e = ads->Events(AdKind::Rewarded);
  auto apply = [&](auto& event, auto handler) {
    if (subscribe)
      event.Subscribe(this, handler);
    else
      event.Unsubscribe(this, handler);
  };
  apply(e.onLoaded, &Max::OnRewardedLoaded);
  apply(e.onLoadFailed, &Max::OnRewardedLoadFailed);
  apply(e.onDisplayFailed, &Max::OnRewardedDisplayFailed);
  apply(e.onDisplayed, &Max::OnRewardedDisplayed);
  apply(e.onClicked, &Max::OnRewardedClicked);
  apply(e.onHidden, &Max::OnRewardedHidden);
  apply(e.onRewardReceived, &Max::OnRewardedReceived);
  apply(e.onRevenuePaid, &Max::OnRewardedRevenuePaid);
  subscribedRewarded_ = subscribe;
}

void Max::InitializeInterstitialAds() {
  SubscribeInterstitial(true);
  LoadInterstitial();
}

void Max::InitializeRewardedAds() {
  SubscribeRewarded(true);
  LoadRewardedAd();
}

void Max::LoadInterstitial() {
  if (auto* ads = Ads()) ads->Load(AdKind::Interstitial, settings_.interstitialAdUnitId);
}

void Max::LoadRewardedAd() {
  if (auto* ads = Ads()) ads->Load(AdKind::Rewarded, settings_.rewardedAdUnitId);
}

void Max::Report(const char* event, AdKind kind, const char* result) {
  auto* analytics = engine().Get<engine::services::Analytics>();
  if (!analytics) return;
  const auto checker = internetConnectionChecker.lock();
  // Without a live checker the connection counts as present.
  const bool connected = !checker || checker->hasInternetConnection;
  const bool inter = kind == AdKind::Interstitial;
  analytics::ReportAd(*analytics, event, inter ? analytics::kInterstitial : analytics::kRewarded,
                      inter ? interstitialPlacement : rewardedPlacement, result, connected);
}

void Max::ShowInterstitial(const std::string& placement) {
  interstitialWasStarted = false;
  interstitialPlacement = placement;
  // During the cooldown the request ends before the availability report, so analytics sees only
  // requests that could have been shown. The placement is already overwritten by then.
  if (adsCooldawn > 0.0f) return;
  auto* ads = Ads();
  const bool ready = ads && ads->IsReady(AdKind::Interstitial, settings_.interstitialAdUnitId);
  Report(analytics::kVideoAdsAvailable, AdKind::Interstitial,
         ready ? analytics::kResultSuccess : analytics::kResultNotAvailable);
  if (!ready) return;
  // Started before showing: the service may report the display at once.
  interstitialWasStarted = true;
  adOnScreen_ = true;
  ads->Show(AdKind::Interstitial, settings_.interstitialAdUnitId, placement);
}

void Max::ShowRewardedAd(std::function<void()> reward, const std::string& placement) {
  rewardedPlacement = placement;
  rewardedWasStarted = false;
  auto* ads = Ads();
  const bool ready = ads && ads->IsReady(AdKind::Rewarded, settings_.rewardedAdUnitId);
  Report(analytics::kVideoAdsAvailable, AdKind::Rewarded,
         ready ? analytics::kResultSuccess : analytics::kResultNotAvailable);
  if (!ready) return;
  // Stored only once an advertisement is ready, so a refused request leaves the earlier callback
  // in place. It must be set before Show, as the reward event calls whatever is stored here. The
  // cooldown is not consulted on this path.
  onReward = std::move(reward);
  rewardedWasStarted = true;
  adOnScreen_ = true;
  ads->Show(AdKind::Rewarded, settings_.rewardedAdUnitId, placement);
}

engine::Routine Max::LoadAfter(AdKind kind, float seconds) {
  co_await engine::WaitSeconds(seconds);
  if (kind == AdKind::Interstitial) {
    LoadInterstitial();
  } else {
    LoadRewardedAd();
  }
}

// --- interstitial ------------------------------------------------------------------------------

void Max::OnInterstitialLoaded(const std::string&) { interstitialRetryAttempt = 0; }

void Max::OnInterstitialLoadFailed(const std::string&) {
  ++interstitialRetryAttempt;
  // The counter is raised first, so the first failure waits RetryDelay(1) = 2 seconds and the
  // second 4. A successful load sets it back to 0.
  StartRoutine(LoadAfter(AdKind::Interstitial, RetryDelay(interstitialRetryAttempt)));
}

void Max::OnInterstitialDisplayFailed(const std::string&) {
  adOnScreen_ = false;
  // The next load is requested at once, without the growing pause, which applies to failed loads
  // only.
  LoadInterstitial();
  interstitialWasStarted = false;
  Report(analytics::kVideoAdsStarted, AdKind::Interstitial, analytics::kResultCancel);
}

void Max::OnInterstitialHidden(const std::string&) {
  adOnScreen_ = false;
  // There is no display handler for interstitials, so the start is reported together with the
  // watch, when the advertisement closes.
  if (interstitialWasStarted) Report(analytics::kVideoAdsStarted, AdKind::Interstitial, analytics::kResultStart);
  Report(analytics::kVideoAdsWatch, AdKind::Interstitial, analytics::kResultWatched);
  // The cooldown counts from the closing, so the time spent watching does not use it up. With the
  // default of 30, the next interstitial can appear 30 seconds after this one was hidden.
  adsCooldawn = interCooldown;
  LoadInterstitial();
}

void Max::OnInterstitialRevenuePaid(const std::string&) { adsCooldawn = interCooldown; }

// --- rewarded ----------------------------------------------------------------------------------

void Max::OnRewardedLoaded(const std::string&) { rewardedRetryAttempt = 0; }

void Max::OnRewardedLoadFailed(const std::string&) {
  ++rewardedRetryAttempt;
  StartRoutine(LoadAfter(AdKind::Rewarded, RetryDelay(rewardedRetryAttempt)));
}

void Max::OnRewardedDisplayFailed(const std::string&) {
  adOnScreen_ = false;
  LoadRewardedAd();
  rewardedWasStarted = false;
  Report(analytics::kVideoAdsStarted, AdKind::Rewarded, analytics::kResultCancel);
}

void Max::OnRewardedDisplayed(const std::string&) {
  if (rewardedWasStarted) Report(analytics::kVideoAdsStarted, AdKind::Rewarded, analytics::kResultStart);
  // For rewarded advertisements the watch is reported on display, not on hiding or on the reward.
  Report(analytics::kVideoAdsWatch, AdKind::Rewarded, analytics::kResultWatched);
}

void Max::OnRewardedClicked(const std::string&) {}

void Max::OnRewardedHidden(const std::string&) {
  adOnScreen_ = false;
  // Set here as well as on the reward, so closing early without a reward also delays the next
  // interstitial. Whichever event comes last restarts the full time.
  adsCooldawn = rewardedCooldown;
  LoadRewardedAd();
}

void Max::OnRewardedReceived(const std::string&) {
  adsCooldawn = rewardedCooldown;
  if (onReward) onReward();
}

void Max::OnRewardedRevenuePaid(const std::string&) {}

}  // namespace game
