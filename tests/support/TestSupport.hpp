#pragma once
// Small helpers for tests that step an engine.
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// Steps the engine n frames of dt seconds.
void Step(engine::Engine& engine, int frames, float dt = kFrame);
// Steps until the predicate holds or maxFrames passed; returns whether it held.
bool StepUntil(engine::Engine& engine, const std::function<bool()>& predicate, int maxFrames, float dt = kFrame);

// Whether this test process can fork children and serve TCP on localhost: not in the web build,
// whose tests run under node. Tests that need either skip themselves with SKIP_WITHOUT_PROCESSES.
bool ProcessesAndSocketsAvailable();
#define SKIP_WITHOUT_PROCESSES()                          \
  if (!::testing_support::ProcessesAndSocketsAvailable()) \
  GTEST_SKIP() << "needs a process fork or a local server, which the web build's tests lack"

// Whether the file system has special files (named pipes): not the web build's, in memory under
// node. Tests that need one skip themselves with SKIP_WITHOUT_SPECIAL_FILES.
bool SpecialFilesAvailable();
#define SKIP_WITHOUT_SPECIAL_FILES()                \
  if (!::testing_support::SpecialFilesAvailable()) \
  GTEST_SKIP() << "needs a named pipe, which the web build's in-memory file system lacks"

// A tmpfs of its own at path (root only), and making it read-only; false where none can be
// mounted: without root, and under node, whose C library has no mount at all.
bool MountTmpfs(const std::string& path, const char* options);
bool RemountReadOnly(const std::string& path);
void Unmount(const std::string& path);

// A component whose lifecycle calls are handed to lambdas: fixtures for lifecycle tests.
class ProbeComponent : public engine::Component {
 public:
  std::function<void()> onAwake, onEnable, onStart, onDisable, onDestroy;
  std::function<void(float)> onUpdate, onFixedUpdate, onLateUpdate;

 protected:
  void Awake() override { if (onAwake) onAwake(); }
  void OnEnable() override { if (onEnable) onEnable(); }
  void Start() override { if (onStart) onStart(); }
  void Update(float dt) override { if (onUpdate) onUpdate(dt); }
  void FixedUpdate(float dt) override { if (onFixedUpdate) onFixedUpdate(dt); }
  void LateUpdate(float dt) override { if (onLateUpdate) onLateUpdate(dt); }
  void OnDisable() override { if (onDisable) onDisable(); }
  void OnDestroy() override { if (onDestroy) onDestroy(); }
};

}  // namespace testing_support
