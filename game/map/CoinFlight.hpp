#pragma once
// After a strike, coins fly from the taken tiles up to the map's money counter, each along a
// small arc; the counter counts up as each one lands and gives a little punch.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class CoinFlight : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.9f;
  static constexpr float kCoinSize = 96.0f;  // canvas units
  static constexpr int kCoinPicture = 1;     // of the icon sheet

  // The money counter the coins fly to, and its number. Set by the scene.
  engine::Ref<engine::ui::RectTransform> counter;
  engine::Ref<engine::ui::Label> counterText;

  // The counter shows this at once (coins still in flight add to it when they land).
  void ShowMoney(int money);
  // A coin worth value from a point of the world (seen through the main camera) to the counter.
  void Fly(const engine::Vector3& worldFrom, int value);

  int shownMoney() const { return shown_; }
  int coinsInFlight() const { return inFlight_; }

 private:
  void Draw();

  int shown_ = 0;
  int inFlight_ = 0;
};

}  // namespace game
