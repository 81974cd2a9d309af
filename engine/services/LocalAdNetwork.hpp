#pragma once
// An ad network that works on one machine. Loads take a while and may find no advertisement (the
// fill rate); a shown advertisement is a full-screen overlay with a countdown and a close button
// that a renderer draws from overlay() (see AdOverlay). A rewarded advertisement grants its reward only when its
// countdown ran out; closing it earlier only hides it. Time is real (unscaled) frame time.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Random.hpp"
#include "engine/services/AdNetwork.hpp"

namespace engine::services {

struct LocalAdNetworkSettings {
  float initLatency = 0.5f;         // seconds until the network reports itself initialised
  float loadLatency = 1.0f;         // seconds a load takes
  float fillRate = 1.0f;            // chance that a load finds an advertisement
  float displayFailureRate = 0.0f;  // chance that showing a ready advertisement fails
  float adDuration = 5.0f;          // countdown of a shown advertisement
  bool closeWhenDone = true;        // close by itself when the countdown ends (headless play)
  std::uint64_t seed = 1;
};

class LocalAdNetwork : public AdNetwork {
 public:
  struct Overlay {
    AdKind kind;
    std::string adUnitId;
    float remaining;  // seconds of the countdown left
    std::string placement;
  };

  explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});

  void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  bool isAgeRestrictedUser() const { return ageRestricted_; }

  void Load(AdKind kind, const std::string& adUnitId) override;
  bool IsReady(AdKind kind, const std::string& adUnitId) const override;
  void Show(AdKind kind, const std::string& adUnitId, const std::string& placement = "") override;

  // The advertisement on screen, if any.
  const std::optional<Overlay>& overlay() const { return overlay_; }
  // The player pressed the close button.
  void Close();
  // The player pressed the advertisement.
  void Click();

  // Advances loads, the initialisation and the overlay by seconds of real time.
  void Advance(float seconds);

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Input; }
  void OnStage(FrameStage, Engine& engine) override { Advance(engine.time().unscaledDeltaTime); }

  LocalAdNetworkSettings settings;

 private:
  enum class SlotState { Empty, Loading, Ready };
  struct Slot {
    SlotState state = SlotState::Empty;
    float remaining = 0.0f;
  };
  using SlotKey = std::pair<int, std::string>;
  Slot& SlotFor(AdKind kind, const std::string& adUnitId) { return slots_[{static_cast<int>(kind), adUnitId}]; }
  bool Chance(float probability);

  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool ageRestricted_ = true;
  float initRemaining_ = 0.0f;
  std::map<SlotKey, Slot> slots_;
  std::optional<Overlay> overlay_;
  Random random_;
};

}  // namespace engine::services
