/*
 * Records social calls as JSON objects, one per line of the file at path_. Init also keeps the
 * visibility callback that SetGameShown later forwards to; before that, SetGameShown does nothing.
 */
#include "engine/services/SocialNetwork.hpp"

#include "engine/services/JsonLines.hpp"

namespace engine::services {

void LocalSocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) {
  onVisibility_ = std::move(onVisibility);
  // Set before onInitComplete runs, which also happens after a failure, so the callback can ask
  // IsInitialized.
  initialized_ = initSucceeds_;
  json::Json line = json::Json::object();
  line["init"] = initialized_;
  AppendJsonLines(path_, {line});
  if (onInitComplete) onInitComplete();
}

void LocalSocialNetwork::ActivateApp() {
  json::Json line = json::Json::object();
  line["activateApp"] = true;
  AppendJsonLines(path_, {line});
}

void LocalSocialNetwork::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const SocialParams& params) {
  json::Json values = json::Json::object();
  for (const auto& [key, value] : params) values[key] = value;
  json::Json line = json::Json::object();
  line["event"] = name;
  // Left out when no value was given, which keeps none distinct from 0.
  if (valueToSum) line["valueToSum"] = *valueToSum;
  line["params"] = std::move(values);
  AppendJsonLines(path_, {line});
}

void LocalSocialNetwork::SetGameShown(bool isGameShown) {
  if (onVisibility_) onVisibility_(isGameShown);
}

}  // namespace engine::services
