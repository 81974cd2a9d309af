// Any text as settings.json: whatever it holds, every setting keeps the form its service needs.
#include "fuzz/FuzzSupport.hpp"
#include "game/services/DeploymentSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using game::DeploymentSettings;
  const auto settings = DeploymentSettings::FromSettingsText(fuzzing::Text(data, size), "settings.json");
  if (!DeploymentSettings::IsSdkKey(settings.sdkKey)) fuzzing::Broken("the SDK key has its form");
  if (!DeploymentSettings::IsAdUnitId(settings.interstitialAdUnitId) ||
      !DeploymentSettings::IsAdUnitId(settings.rewardedAdUnitId)) {
    fuzzing::Broken("the ad unit ids have their form");
  }
  if (!DeploymentSettings::IsProbeAddress(settings.probeAddress)) fuzzing::Broken("the probe address has its form");
  return 0;
}
