#pragma once
// A reachability probe: once started, requests a public web page every delaySeconds of game time
// and keeps whether the last request completed. Its routine runs on the given component and ends
// with it.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class InternetConnectionChecker {
 public:
  // An empty probeAddress takes the deployment settings the engine holds (or their default).
  InternetConnectionChecker(engine::Component& routineRunner, float delaySeconds, std::string probeAddress = {});
  ~InternetConnectionChecker();
  InternetConnectionChecker(const InternetConnectionChecker&) = delete;
  InternetConnectionChecker& operator=(const InternetConnectionChecker&) = delete;

  void StartCheck();
  void Stop();

  bool hasInternetConnection = true;
  engine::RoutineId routine = 0;
  engine::Ref<engine::Component> routineRunner;
  float waitForSeconds;  // the pause between probes
  std::string probeAddress;

 private:
  engine::Routine Probe();
};

}  // namespace game
