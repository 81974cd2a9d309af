/*
 * Play resets the count and Update advances it until kSeconds have passed, with Draw rewriting the
 * label only when the whole number changes.
 */
#include "game/map/EarningsCountUp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.hpp"
#include "game/ui/AttackResultWidget.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void EarningsCountUp::Play(int income, int tiles) {
  income_ = income;
  tiles_ = tiles;
  elapsed_ = 0.0f;
  shown_ = -1;
  running_ = income > 0;
  if (running_) Draw();
}

void EarningsCountUp::Update(float deltaTime) {
  if (!running_) return;
  elapsed_ += deltaTime;
  if (elapsed_ >= kSeconds) running_ = false;
  Draw();
}

void EarningsCountUp::Draw() {
  const float t = std::min(1.0f, elapsed_ / kSeconds);
  // Halfway through, OutCubic gives 0.875, so an income of 200 shows 175; once running_ is off,
  // the exact income is used.
  const int amount =
      running_ ? static_cast<int>(std::floor(engine::Evaluate(engine::Ease::OutCubic, t) * income_)) : income_;
  if (amount == shown_ || !label) return;
  shown_ = amount;
  SetFormattedText(*label, AttackResultWidget::kEarnedFormat, {Digits(amount), Digits(tiles_)});
}

}  // namespace game
