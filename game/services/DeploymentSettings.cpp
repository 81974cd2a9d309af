/*
 * Collects the settings from a JSON file and then from the environment, which wins where both give
 * a valid value. The table kEntries drives both passes, and every value goes through Take, which
 * stores it only if it passes its entry's check. Problems are logged and never stop loading, so
 * the caller gets settings in any case, with defaults where nothing valid was found.
 */
#include "game/services/DeploymentSettings.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/TextFile.hpp"

namespace game {

namespace {
bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// One row ties a setting's two names to its check and, through a member pointer, to the field it
// fills, so neither pass needs code of its own for a new setting.
struct Entry {
  const char* fileKey;
  const char* environmentName;
  bool (*valid)(const std::string&);
  std::string DeploymentSettings::*field;
};

const Entry kEntries[] = {
    {"sdkKey", "MISSILE_BASE_SDK_KEY", &DeploymentSettings::IsSdkKey, &DeploymentSettings::sdkKey},
    {"interstitialAdUnitId", "MISSILE_BASE_INTERSTITIAL_AD_UNIT_ID", &DeploymentSettings::IsAdUnitId,
     &DeploymentSettings::interstitialAdUnitId},
    {"rewardedAdUnitId", "MISSILE_BASE_REWARDED_AD_UNIT_ID", &DeploymentSettings::IsAdUnitId,
     &DeploymentSettings::rewardedAdUnitId},
    {"probeAddress", "MISSILE_BASE_PROBE_ADDRESS", &DeploymentSettings::IsProbeAddress,
     &DeploymentSettings::probeAddress},
    {"analyticsEndpoint", "MISSILE_BASE_ANALYTICS_ENDPOINT", &DeploymentSettings::IsEndpointAddress,
     &DeploymentSettings::analyticsEndpoint},
};

bool IsAddressWithScheme(const std::string& text, const std::string& scheme) {
  if (text.size() <= scheme.size() || text.compare(0, scheme.size(), scheme) != 0) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

// A refused value leaves the field as it was, so a malformed environment value keeps the one from
// the file. The warning names the setting and its source but not the value, which may be a key.
void Take(DeploymentSettings& settings, const Entry& entry, const std::string& value, const std::string& source) {
  if (entry.valid(value)) {
    settings.*entry.field = value;
  } else {
    engine::Log::Warning(std::string("the setting ") + entry.fileKey + " from " + source +
                         " has the wrong form and is ignored");
  }
}
}  // namespace

bool DeploymentSettings::IsSdkKey(const std::string& text) {
  if (text.size() != 86) return false;
  for (char c : text) {
    if (!IsKeyCharacter(c)) return false;
  }
  return true;
}

// Exactly 16 lowercase hexadecimal digits; capitals fail.
bool DeploymentSettings::IsAdUnitId(const std::string& text) {
  if (text.size() != 16) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Plain http only; an https address is refused here, unlike for the endpoint.
bool DeploymentSettings::IsProbeAddress(const std::string& text) { return IsAddressWithScheme(text, "http://"); }

// Empty is valid, so an empty environment variable can clear an endpoint set in the file.
bool DeploymentSettings::IsEndpointAddress(const std::string& text) {
  return text.empty() || IsAddressWithScheme(text, "http://") || IsAddressWithScheme(text, "https://");
}

// An 86-character key shows as its first four characters and "... (86 characters)".
std::string DeploymentSettings::Masked(const std::string& secret) {
  return secret.substr(0, 4) + "... (" + std::to_string(secret.size()) + " characters)";
}

DeploymentSettings DeploymentSettings::FromSettingsText(const std::string& text, const std::string& source) {
  DeploymentSettings settings;
  const auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_object()) {
    engine::Log::Warning(source + " is not a JSON object; its settings are ignored");
    return settings;
  }
  for (const Entry& entry : kEntries) {
    // An absent key keeps its default without a warning.
    if (!parsed->contains(entry.fileKey)) continue;
    std::string value;
    // A value that can't be read as a string is treated as empty and left to the entry's own
    // check.
    if (!engine::json::Read(*parsed, entry.fileKey, value)) value.clear();
    Take(settings, entry, value, source);
  }
  return settings;
}

DeploymentSettings DeploymentSettings::Load(const std::string& settingsFile, const Environment& environment) {
  DeploymentSettings settings;
  std::string text;
  std::string reason;
  switch (engine::ReadTextFile(settingsFile, kMaxSettingsFileBytes, text, reason)) {
    case engine::TextFileResult::Read:
      settings = FromSettingsText(text, settingsFile);
      break;
    case engine::TextFileResult::Missing:
      break;  // no file: the defaults
    default:
      // The settings are still the defaults at this point, and the environment can fill them
      // below.
      engine::Log::Warning(settingsFile + " can't be used (" + reason + "); its settings are ignored");
      break;
  }
  // The lookup function may be left empty, which skips this pass; a null result means the variable
  // isn't set.
  if (environment) {
    for (const Entry& entry : kEntries) {
      if (const char* value = environment(entry.environmentName)) {
        Take(settings, entry, value, std::string("the environment (") + entry.environmentName + ")");
      }
    }
  }
  return settings;
}

}  // namespace game
