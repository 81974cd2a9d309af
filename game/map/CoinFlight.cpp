/*
 * Sends coins along curved paths in canvas space to the counter, and raises the number as they
 * land. The total lives in shown_: ShowMoney replaces it, a landing adds the coin's value, and
 * Draw writes it out. The coin's tween owns the rest of the flight, so Fly returns while its coin
 * is still on the way.
 */
#include "game/map/CoinFlight.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/IdleGameScreen.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void CoinFlight::ShowMoney(int money) {
  shown_ = money;
  Draw();
}

void CoinFlight::Draw() {
  if (counterText) SetFormattedText(*counterText, IdleGameScreen::kSoftMoneyFormat, {Digits(shown_)});
}

void CoinFlight::Fly(const engine::Vector3& worldFrom, int value) {
  engine::ui::RectTransform* target = counter.Get();
  const engine::ui::Canvas* canvas = target ? target->canvas() : nullptr;
  const engine::Camera* camera = engine::Camera::Main(engine());
  // Without a canvas or a camera no path can be worked out, so the value is credited at once and
  // the total still comes out right.
  if (!canvas || !camera) {
    shown_ += value;
    Draw();
    return;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(worldFrom);
  const engine::Vector2 from = canvas->ScreenToCanvas({screen.x, screen.y});
  const engine::Vector2 to = target->rect().center();
  // The arc bulges sideways, away from the screen's middle, so coins fan out before they gather.
  const float side = from.x < to.x ? -1.0f : 1.0f;
  // From (100, 800) to (500, 100) the midpoint is (300, 450) and side is -1, so the bend lies at
  // (80, 330).
  const engine::Vector2 bend = (from + to) * 0.5f + engine::Vector2(side * 220.0f, -120.0f);

  engine::GameObject* coin = engine::ui::CreateUIObject(engine(), "Coin", &canvas->gameObject());
  auto* rect = coin->GetComponent<engine::ui::RectTransform>();
  rect->SetSize(kCoinSize, kCoinSize);
  rect->SetPivotPosition(from);
  auto* image = coin->AddComponent<engine::ui::Image>();
  image->sprite.index = kCoinPicture;
  image->raycastTarget = false;
  ++inFlight_;

  // The tween's callbacks test these Refs before use, because the coin or this component may be
  // destroyed during the flight.
  engine::Ref<engine::GameObject> flying = coin;
  engine::Ref<CoinFlight> self = this;
  auto progress = std::make_shared<float>(0.0f);
  auto& tweens = engine::TweenManager::Of(engine());
  tweens
      .FloatTo([progress] { return *progress; },
               [progress, flying, from, bend, to](float t) {
                 *progress = t;
                 if (!flying) return;
                 const float u = 1.0f - t;
                 // A quadratic Bézier curve: t = 0 gives from, t = 1 gives to, and halfway the
                 // bend weighs 0.5 against 0.25 for each end.
                 const engine::Vector2 at = u * u * from + 2.0f * u * t * bend + t * t * to;
                 if (auto* r = flying->GetComponent<engine::ui::RectTransform>()) {
                   r->SetPivotPosition(at);
                   const float size = kCoinSize * (1.0f - 0.35f * t);
                   r->SetSize(size, size);
                 }
               },
               1.0f, kFlightSeconds, coin)
      .SetEase(engine::Ease::InQuad)
      .OnComplete([self, flying, value] {
        if (flying) engine::Destroy(flying.Get());
        CoinFlight* flight = self.Get();
        if (!flight) return;
        --flight->inFlight_;
        flight->shown_ += value;
        flight->Draw();
        if (engine::ui::RectTransform* landing = flight->counter.Get()) {
          auto& punches = engine::TweenManager::Of(flight->engine());
          // The previous punch is ended first, so coins landing close together do not stack their
          // punches on the scale.
          punches.Kill(landing->transform(), true);
          punches.PunchScale(landing->transform(), engine::Vector3(0.18f), 0.25f, 6, 0.5f);
        }
      });
}

}  // namespace game
