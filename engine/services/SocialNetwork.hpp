#pragma once
// The social-network service: initialisation with a visibility callback, app activation and app
// events.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

using SocialParams = std::vector<std::pair<std::string, std::string>>;

class SocialNetwork {
 public:
  virtual ~SocialNetwork() = default;
  virtual bool IsInitialized() const = 0;
  // onInitComplete runs once initialisation ended (IsInitialized tells how);
  // onVisibility(isGameShown) runs whenever the game is hidden or shown again.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SocialParams& params) = 0;
};

// Logs everything as JSON Lines to a file (the profile's "social.jsonl"). The front end reports the
// window being hidden or shown through SetGameShown.
class LocalSocialNetwork : public SocialNetwork {
 public:
  explicit LocalSocialNetwork(std::string path, bool initSucceeds = true)
      : path_(std::move(path)), initSucceeds_(initSucceeds) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool)> onVisibility) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SocialParams& params) override;

  void SetGameShown(bool isGameShown);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool initSucceeds_;
  bool initialized_ = false;
  std::function<void(bool)> onVisibility_;
};

}  // namespace engine::services
