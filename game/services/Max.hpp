#pragma once
// The advertisement manager of the start-up scene. It brings the ad service up, keeps one
// interstitial and one rewarded advertisement loaded, shows them for named placements, spaces
// interstitials apart with a cooldown, retries failed loads with a growing pause, reports the
// traffic to analytics and calls back when a reward was earned. One instance lives for the whole
// process; a second one created later stays inert.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/services/AdNetwork.hpp"
#include "game/services/DeploymentSettings.hpp"

namespace game {

class InternetConnectionChecker;
class UserData;

class Max : public engine::Component {
 public:
  explicit Max(DeploymentSettings settings = {}) : settings_(std::move(settings)) {}

  // Called by the open scene: the manager keeps the scene's checker (and, unread, its player data)
  // for as long as the scene keeps them.
  void Construct(const std::shared_ptr<InternetConnectionChecker>& checker, const std::shared_ptr<UserData>& data);

  void ShowInterstitial(const std::string& placement);
  void ShowRewardedAd(std::function<void()> reward, const std::string& placement);
  void LoadInterstitial();
  void LoadRewardedAd();
  // An advertisement it asked for is on screen (shown and not hidden yet).
  bool IsShowingAd() const { return adOnScreen_; }

  const DeploymentSettings& settings() const { return settings_; }

  static engine::Ref<Max> Instance;
  bool IsInitialized = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  std::function<void()> onReward;
  float adsCooldawn = 0.0f;
  float interCooldown = 30.0f;
  float rewardedCooldown = 45.0f;
  std::string interstitialPlacement;
  bool interstitialWasStarted = false;
  std::string rewardedPlacement;
  bool rewardedWasStarted = false;
  std::weak_ptr<InternetConnectionChecker> internetConnectionChecker;
  std::weak_ptr<UserData> userData;
  static bool s_isInitialized;

  // The pause before the next load after this many failures in a row: 2, 4, 8, 16, 32, then 64 s.
  static float RetryDelay(int attempt);

 protected:
  void Awake() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void SubscribeInterstitial(bool subscribe);
  void SubscribeRewarded(bool subscribe);

  void OnInterstitialLoaded(const std::string& adUnitId);
  void OnInterstitialLoadFailed(const std::string& adUnitId);
  void OnInterstitialDisplayFailed(const std::string& adUnitId);
  void OnInterstitialHidden(const std::string& adUnitId);
  void OnInterstitialRevenuePaid(const std::string& adUnitId);

  void OnRewardedLoaded(const std::string& adUnitId);
  void OnRewardedLoadFailed(const std::string& adUnitId);
  void OnRewardedDisplayFailed(const std::string& adUnitId);
  void OnRewardedDisplayed(const std::string& adUnitId);
  void OnRewardedClicked(const std::string& adUnitId);
  void OnRewardedHidden(const std::string& adUnitId);
  void OnRewardedReceived(const std::string& adUnitId);
  void OnRewardedRevenuePaid(const std::string& adUnitId);

  engine::Routine LoadAfter(engine::services::AdKind kind, float seconds);
  void Report(const char* event, engine::services::AdKind kind, const char* result);
  engine::services::AdNetwork* Ads() const;
  bool IsLive() const { return Instance.Get() == this; }

  DeploymentSettings settings_;
  bool subscribedInterstitial_ = false;
  bool subscribedRewarded_ = false;
  bool adOnScreen_ = false;
};

}  // namespace game
