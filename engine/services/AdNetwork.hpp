#pragma once
// The ad-mediation service: initialisation, then per kind of advertisement and ad unit: load, ask
// whether one is ready, show; and the events the service raises about them.
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Event.hpp"

namespace engine::services {

enum class AdKind { Interstitial, Rewarded };

// Each event carries the ad unit id.
struct AdEvents {
  Event<const std::string&> onLoaded;
  Event<const std::string&> onLoadFailed;
  Event<const std::string&> onDisplayFailed;
  Event<const std::string&> onDisplayed;
  Event<const std::string&> onClicked;
  Event<const std::string&> onHidden;
  Event<const std::string&> onRewardReceived;  // rewarded only: watched to the end
  Event<const std::string&> onRevenuePaid;
};

// An ad network may take part in the frame (loading and showing take time); it runs at Input.
class AdNetwork : public EngineModule {
 public:
  Event<> onSdkInitialized;

  virtual void SetSdkKey(const std::string& key) = 0;
  // Begins the initialisation; onSdkInitialized is raised when it is done.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;

  virtual void Load(AdKind kind, const std::string& adUnitId) = 0;
  virtual bool IsReady(AdKind kind, const std::string& adUnitId) const = 0;
  // The placement names where in the game the advertisement shows (networks report it with it).
  virtual void Show(AdKind kind, const std::string& adUnitId, const std::string& placement = "") = 0;

  AdEvents& Events(AdKind kind) { return kind == AdKind::Interstitial ? interstitialEvents_ : rewardedEvents_; }

  bool RunsAt(FrameStage) const override { return false; }
  void OnStage(FrameStage, Engine&) override {}

 private:
  AdEvents interstitialEvents_;
  AdEvents rewardedEvents_;
};

}  // namespace engine::services
