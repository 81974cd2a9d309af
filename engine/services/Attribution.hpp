#pragma once

namespace engine::services {

// The attribution service: the game only asks whether it is ready.
class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual bool IsInitialized() const = 0;
};

// Ready from the start unless told otherwise.
class LocalAttribution : public Attribution {
 public:
  explicit LocalAttribution(bool initialized = true) : initialized_(initialized) {}
  bool IsInitialized() const override { return initialized_; }
  void SetInitialized(bool initialized) { initialized_ = initialized; }

 private:
  bool initialized_;
};

}  // namespace engine::services
