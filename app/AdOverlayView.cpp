/*
 * Paints the advertisement that the AdOverlay service is showing, on top of whatever else the
 * renderer draws. AttachAdOverlayView hands Draw to the renderer as an overlay source, and Draw
 * asks the service for its state on each call, so nothing is kept here between calls. All
 * positions and sizes derive from the service's layout for the current screen. Shapes are
 * submitted back to front, so a later one covers an earlier one.
 */
#include "app/AdOverlayView.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/services/AdOverlay.hpp"
#include "engine/ui/UISystem.hpp"

namespace app {
namespace {

using engine::Color;
using engine::Vector2;
using engine::services::AdOverlay;

const Color kBackdrop(0.06f, 0.07f, 0.11f, 1.0f);
const Color kCard(0.99f, 0.8f, 0.22f, 1.0f);
const Color kCardShade(0.93f, 0.6f, 0.12f, 1.0f);
const Color kInk(0.12f, 0.1f, 0.16f, 1.0f);
const Color kWhite(1.0f);
const Color kGrey(0.7f, 0.72f, 0.78f, 1.0f);

// Advances are per unit of font size, so two characters of advance 0.5 at size 40 measure 40. The
// cast keeps bytes above 127 from turning negative where char is signed.
float TextWidth(const engine::ui::FontMetrics& font, const std::string& text, float size) {
  float width = 0.0f;
  for (const char c : text) width += font.Advance(static_cast<unsigned char>(c)) * size;
  return width;
}

// One line centred on a point: its baseline's middle at `at`.
void Centred(engine::render::Renderer& renderer, engine::render::SpriteBatch& batch,
             const engine::ui::FontMetrics& font, const std::string& text, const Vector2& at, float size,
             const Color& color) {
  // DrawText starts at the left end of the line, hence the shift by half the width: a text 80 wide
  // centred on x = 200 starts at 160.
  renderer.DrawText(batch, text, {at.x - 0.5f * TextWidth(font, text, size), at.y}, size, color);
}

void Draw(engine::Engine& engine, engine::render::Renderer& renderer, engine::render::SpriteBatch& batch) {
  const AdOverlay* overlay = engine.Get<AdOverlay>();
  // The overlay is dereferenced right below, so this check has to come first.
  if (!overlay || !overlay->showing()) return;
  const auto& shown = *overlay->overlay();
  const AdOverlay::Layout layout = AdOverlay::LayoutFor(engine.screen());
  const engine::ui::FontMetrics& font = engine::ui::UISystem::For(engine).font();
  const float text = layout.textSize;

  renderer.DrawRect(batch, layout.screen.min, layout.screen.max, kBackdrop);
  // The advertisement itself: a bright card with a big coin and a call to play.
  const AdOverlay::Box& card = layout.picture;
  const float side = card.Size().x;
  renderer.DrawRect(batch, card.min, card.max, kCardShade);
  // An inset of 3% of the card's width on every side leaves the darker rectangle visible as a
  // border, 15 wide on a card of 500.
  renderer.DrawRect(batch, card.min + Vector2(0.03f * side), card.max - Vector2(0.03f * side), kCard);
  const Vector2 coin = card.Centre() + Vector2(0.0f, 0.1f * side);
  renderer.DrawDisc(batch, coin, 0.24f * side, Color(0.78f, 0.52f, 0.08f, 1.0f));
  renderer.DrawDisc(batch, coin, 0.2f * side, Color(1.0f, 0.86f, 0.3f, 1.0f));
  // Centred takes a baseline, so the sign is lowered to look centred in the coin: on a card of 500
  // it is 140 high and sits 45 below the coin's centre.
  Centred(renderer, batch, font, "$", coin - Vector2(0.0f, 0.09f * side), 0.28f * side, kCardShade);
  Centred(renderer, batch, font, "PLAY NOW!", {card.Centre().x, card.min.y + 0.13f * side}, 0.11f * side, kInk);
  // What and where: the kind of advertisement in the top left corner, its placement under the card.
  const bool rewarded = shown.kind == engine::services::AdKind::Rewarded;
  const std::string badge = rewarded ? "REWARDED AD" : "AD";
  const Vector2 badgeAt(layout.screen.min.x + 0.5f * layout.closeButton.Size().x, layout.closeButton.Centre().y);
  // Measured, so that the plate behind fits both the long and the short badge.
  const float badgeWidth = TextWidth(font, badge, layout.noteSize);
  renderer.DrawRect(batch, {badgeAt.x - 0.4f * layout.noteSize, badgeAt.y - 0.9f * layout.noteSize},
                    {badgeAt.x + badgeWidth + 0.4f * layout.noteSize, badgeAt.y + 0.9f * layout.noteSize},
                    Color(1.0f, 1.0f, 1.0f, 0.16f));
  renderer.DrawText(batch, badge, {badgeAt.x, badgeAt.y - 0.35f * layout.noteSize}, layout.noteSize, kWhite);
  // An advertisement without a placement name is labelled with its ad unit id instead.
  Centred(renderer, batch, font, shown.placement.empty() ? shown.adUnitId : shown.placement, layout.name, text, kWhite);
  Centred(renderer, batch, font, overlay->Note(), layout.note, layout.noteSize, kGrey);

  // The countdown, then the close button in its place.
  const AdOverlay::Box& button = layout.closeButton;
  const float radius = 0.5f * button.Size().x;
  if (overlay->closeShown()) {
    renderer.DrawDisc(batch, button.Centre(), radius, kWhite);
    Centred(renderer, batch, font, "X", button.Centre() - Vector2(0.0f, 0.36f * radius), radius, kInk);
  } else {
    renderer.DrawDisc(batch, button.Centre(), radius, Color(1.0f, 1.0f, 1.0f, 0.3f));
    // Covering the inner 86% with the backdrop colour turns the disc into a ring, 7 thick at a
    // radius of 50.
    renderer.DrawDisc(batch, button.Centre(), 0.86f * radius, kBackdrop);
    Centred(renderer, batch, font, std::to_string(overlay->SecondsLeft()),
            button.Centre() - Vector2(0.0f, 0.3f * radius), 0.85f * radius, kWhite);
  }
}

}  // namespace

void AttachAdOverlayView(engine::Engine& engine) {
  // Without a Renderer this does nothing and isn't tried again, so call it after the renderer has
  // been added.
  if (auto* renderer = engine.Get<engine::render::Renderer>()) renderer->AddOverlaySource(Draw);
}

}  // namespace app
