/*
 * Stands in for the ad service in tests: calls from the code under test are added to public lists
 * and counters, while readiness and initialization change when a test sets the fields or calls
 * FinishInitialization. Ad events are raised through the base class. The engine is held by
 * reference and must outlive the calls to Load, which read its clock.
 */
#pragma once
// An ad network the test drives by hand: it records calls and raises events when told.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/services/AdNetwork.hpp"

namespace testing_support {

class FakeAdNetwork : public engine::services::AdNetwork {
 public:
  struct LoadCall {
    engine::services::AdKind kind;
    std::string adUnitId;
    double time;
  };
  explicit FakeAdNetwork(const engine::Engine& engine) : engine_(engine) {}

  void SetSdkKey(const std::string& key) override { sdkKey = key; }
  void Initialize() override { ++initializeCalls; }
  bool IsInitialized() const override { return initialized; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
  void Load(engine::services::AdKind kind, const std::string& adUnitId) override {
    // Stamped with engine time, so a test can measure the pause between a failure and the next
    // load.
    loads.push_back({kind, adUnitId, engine_.time().time});
  }
  bool IsReady(engine::services::AdKind kind, const std::string&) const override {
    // Indexed by the enum's integer value; the ad unit id plays no part.
    return ready[static_cast<int>(kind)];
  }
  void Show(engine::services::AdKind kind, const std::string&, const std::string& placement = "") override {
    shows.push_back(kind);
    placements.push_back(placement);
  }

  void FinishInitialization() {
    // Raised before the event, so a listener asking IsInitialized already gets true.
    initialized = true;
    onSdkInitialized.Invoke();
  }
  int LoadsOf(engine::services::AdKind kind) const {
    int n = 0;
    for (const auto& load : loads) n += load.kind == kind;
    return n;
  }

  std::string sdkKey;
  int initializeCalls = 0;
  bool initialized = false;
  bool ageRestricted = true;
  bool ready[2] = {false, false};
  std::vector<LoadCall> loads;
  std::vector<engine::services::AdKind> shows;
  std::vector<std::string> placements;

 private:
  const engine::Engine& engine_;
};

}  // namespace testing_support
