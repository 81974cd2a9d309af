/*
 * Polls one web address from a coroutine and keeps the latest outcome in hasInternetConnection.
 * StartCheck hands Probe to the runner component, and Stop, also called by the destructor, ends it
 * before the checker it reads goes away.
 */
#include "game/services/InternetConnectionChecker.hpp"

#include "engine/core/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/services/DeploymentSettings.hpp"

namespace game {

namespace {
constexpr float kProbeTimeoutSeconds = 10.0f;
}

InternetConnectionChecker::InternetConnectionChecker(engine::Component& runner, float delaySeconds,
                                                     std::string address)
    : routineRunner(&runner), waitForSeconds(delaySeconds), probeAddress(std::move(address)) {
  if (probeAddress.empty()) {
    const auto* settings = runner.engine().Get<DeploymentSettings>();
    probeAddress = settings ? settings->probeAddress : DeploymentSettings().probeAddress;
  }
}

InternetConnectionChecker::~InternetConnectionChecker() { Stop(); }

void InternetConnectionChecker::StartCheck() {
  // Ends a probe already running, so repeated starts never leave two loops writing the same flag.
  Stop();
  if (engine::Component* runner = routineRunner.Get()) routine = runner->StartRoutine(Probe());
}

void InternetConnectionChecker::Stop() {
  if (routine == 0) return;
  if (engine::Component* runner = routineRunner.Get()) runner->StopRoutine(routine);
  routine = 0;
}

engine::Routine InternetConnectionChecker::Probe() {
  while (true) {
    {
      engine::Component* runner = routineRunner.Get();
      if (!runner) co_return;
      // Through the engine's client when it has one (a recording or a replay of play).
      auto request = engine::net::StartGet(runner->engine().Get<engine::net::HttpClient>(), probeAddress,
                                           kProbeTimeoutSeconds);
      // The lambda may hold request by reference because the local lives in the coroutine's frame
      // across the wait. Until it finishes, the flag keeps the previous result.
      co_await engine::WaitUntil([&request] { return request->Poll(); });
      hasInternetConnection = request->Succeeded();
    }
    co_await engine::WaitSeconds(waitForSeconds);
  }
}

}  // namespace game
