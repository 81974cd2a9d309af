#pragma once
// What identifies this build to the outside services: the ad service's SDK key, the two ad unit
// ids, the address of the reachability probe and where analytics events are posted. Never compiled in: the values below are
// placeholders of the right form for local play. A deployment puts the real values into the
// profile's settings file or the environment.
//
// Settings file (JSON object, every key optional):
//   {"sdkKey": "...", "interstitialAdUnitId": "...", "rewardedAdUnitId": "...", "probeAddress": "http://...",
//    "analyticsEndpoint": "http://host:8123/?query=INSERT%20INTO%20..."}
// Environment (wins over the file): MISSILE_BASE_SDK_KEY, MISSILE_BASE_INTERSTITIAL_AD_UNIT_ID,
// MISSILE_BASE_REWARDED_AD_UNIT_ID, MISSILE_BASE_PROBE_ADDRESS, MISSILE_BASE_ANALYTICS_ENDPOINT.
// Without an analytics endpoint the events stay in the profile's local file.
// A value of the wrong form is ignored with a log line that names the setting, never its value.
// The file is read only when it is a regular file of at most kMaxSettingsFileBytes (a FIFO would
// hang the start, a huge file would cost its size many times over); otherwise a warning, and the
// defaults.
#include <cstddef>
#include <functional>
#include <string>

namespace game {

inline const char* const kSettingsFileName = "settings.json";
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

struct DeploymentSettings {
  std::string sdkKey = "local_placeholder_sdk_key-not_a_real_key-000000000000000000000000000000000000000000000";
  std::string interstitialAdUnitId = "0000000000000001";
  std::string rewardedAdUnitId = "0000000000000002";
  std::string probeAddress = "http://example.com/";
  std::string analyticsEndpoint;  // empty: analytics stay local

  // 86 characters: letters, digits, '-' and '_'.
  static bool IsSdkKey(const std::string& text);
  // 16 lower-case hexadecimal digits.
  static bool IsAdUnitId(const std::string& text);
  // A plain-HTTP address.
  static bool IsProbeAddress(const std::string& text);
  // An HTTP or HTTPS address (empty turns the upload off).
  static bool IsEndpointAddress(const std::string& text);
  // The first four characters and the length: safe to log.
  static std::string Masked(const std::string& secret);

  // The defaults overridden by the settings text; source names it in log lines.
  static DeploymentSettings FromSettingsText(const std::string& text, const std::string& source);

  using Environment = std::function<const char*(const char*)>;
  // The defaults, overridden by the file (when it exists) and then by the environment.
  static DeploymentSettings Load(const std::string& settingsFile, const Environment& environment);
};

}  // namespace game
