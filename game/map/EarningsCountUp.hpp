#pragma once
// The result panel's earnings line counts up from nothing to the strike's income, with the tile
// count beside it, and ends on the very line the panel drew.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class EarningsCountUp : public engine::Component {
 public:
  static constexpr float kSeconds = 1.0f;

  engine::Ref<engine::ui::Label> label;  // the panel's earnings line

  void Play(int income, int tiles);
  bool running() const { return running_; }
  // The amount the line shows now.
  int shown() const { return shown_; }

 protected:
  void Update(float deltaTime) override;

 private:
  void Draw();

  float elapsed_ = 0.0f;
  int income_ = 0;
  int tiles_ = 0;
  int shown_ = -1;
  bool running_ = false;
};

}  // namespace game
