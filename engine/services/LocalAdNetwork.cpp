/*
 * Simulates an ad network with countdowns. Initialize and Load start them, and Advance, run in the
 * Input stage of a frame, counts them down and reports the outcome through events. A slot per kind
 * and ad unit goes from empty to loading to ready, and Show empties it again. A single overlay
 * holds the shown advertisement until Close. Handlers run inside these calls, so state is changed
 * before an event is invoked.
 */
#include "engine/services/LocalAdNetwork.hpp"

#include <vector>

namespace engine::services {

namespace {
constexpr float kTimeTolerance = 1e-5f;  // frame times summed in floats fall a hair short
}

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings s) : settings(s), random_(s.seed) {}

void LocalAdNetwork::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initRemaining_ = settings.initLatency;
}

// Certain outcomes draw nothing from random_, so rates of 0 and 1 leave the seeded sequence where
// it was.
bool LocalAdNetwork::Chance(float probability) {
  if (probability >= 1.0f) return true;
  if (probability <= 0.0f) return false;
  return random_.Value() < probability;
}

void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId) {
  Slot& slot = SlotFor(kind, adUnitId);
  // A load under way or an advertisement still waiting makes a repeated request do nothing,
  // without an event.
  if (slot.state != SlotState::Empty) return;
  slot.state = SlotState::Loading;
  slot.remaining = settings.loadLatency;
}

bool LocalAdNetwork::IsReady(AdKind kind, const std::string& adUnitId) const {
  const auto it = slots_.find({static_cast<int>(kind), adUnitId});
  return initialized_ && it != slots_.end() && it->second.state == SlotState::Ready;
}

void LocalAdNetwork::Show(AdKind kind, const std::string& adUnitId, const std::string& placement) {
  AdEvents& events = Events(kind);
  if (!IsReady(kind, adUnitId) || overlay_) {
    events.onDisplayFailed.Invoke(adUnitId);
    return;
  }
  // Emptied before the failure draw, so a failed display uses the advertisement up too, and a
  // handler can call Load again at once.
  SlotFor(kind, adUnitId).state = SlotState::Empty;  // an advertisement is shown once
  if (Chance(settings.displayFailureRate)) {
    events.onDisplayFailed.Invoke(adUnitId);
    return;
  }
  overlay_ = Overlay{kind, adUnitId, settings.adDuration, placement};
  events.onDisplayed.Invoke(adUnitId);
  events.onRevenuePaid.Invoke(adUnitId);
}

void LocalAdNetwork::Close() {
  if (!overlay_) return;
  // The copy outlives the reset, and with overlay_ already empty an onHidden handler can show the
  // next advertisement.
  const Overlay closed = *overlay_;
  overlay_.reset();
  Events(closed.kind).onHidden.Invoke(closed.adUnitId);
}

void LocalAdNetwork::Click() {
  if (overlay_) Events(overlay_->kind).onClicked.Invoke(overlay_->adUnitId);
}

void LocalAdNetwork::Advance(float seconds) {
  // Read before the initialisation step: with the default settings, the Advance(0.5) that
  // completes it leaves a waiting load at 1.0 seconds.
  bool loadsRun = initialized_;  // loads asked for earlier start once the initialisation is done
  if (initializing_) {
    initRemaining_ -= seconds;
    if (initRemaining_ <= kTimeTolerance) {
      initializing_ = false;
      initialized_ = true;
      onSdkInitialized.Invoke();
    }
  }
  if (loadsRun) {
    // Finished loads are reported after the walk: a handler may start another load.
    std::vector<std::pair<SlotKey, bool>> finished;
    for (auto& [key, slot] : slots_) {
      if (slot.state != SlotState::Loading) continue;
      slot.remaining -= seconds;
      if (slot.remaining > kTimeTolerance) continue;
      const bool filled = Chance(settings.fillRate);
      slot.state = filled ? SlotState::Ready : SlotState::Empty;
      finished.emplace_back(key, filled);
    }
    for (const auto& [key, filled] : finished) {
      AdEvents& events = Events(static_cast<AdKind>(key.first));
      if (filled) {
        events.onLoaded.Invoke(key.second);
      } else {
        events.onLoadFailed.Invoke(key.second);
      }
    }
  }
  if (overlay_ && overlay_->remaining > 0.0f) {
    overlay_->remaining -= seconds;
    if (overlay_->remaining <= kTimeTolerance) {
      // Zero marks the countdown as over: with closeWhenDone off the overlay stays up, and later
      // frames don't grant the reward again.
      overlay_->remaining = 0.0f;
      if (overlay_->kind == AdKind::Rewarded) Events(AdKind::Rewarded).onRewardReceived.Invoke(overlay_->adUnitId);
      if (settings.closeWhenDone) Close();
    }
  }
}

}  // namespace engine::services
