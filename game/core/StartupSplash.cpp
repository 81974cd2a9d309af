/*
 * Builds the start-up screen in code and keeps its bar and status line in step with the bootstrap.
 * Build creates the canvas, hangs the elements under it and puts the splash component on the
 * canvas object itself. From then on Update copies Progress and Status from the bootstrap, so the
 * splash keeps no progress of its own.
 */
#include "game/core/StartupSplash.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

const Color kNight(0.1f, 0.13f, 0.24f, 1.0f);
const Color kTrack(1.0f, 1.0f, 1.0f, 0.18f);
const Color kFill(0.98f, 0.78f, 0.2f, 1.0f);

GameObject* Element(engine::Engine& engine, const char* name, GameObject* parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  auto* rect = object->GetComponent<ui::RectTransform>();
  // Both anchors on one point make the size absolute instead of a stretch with the parent.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  rect->SetSize(size);
  return object;
}

ui::Image* Fill(GameObject* object, const Color& color, int sprite = -1) {
  auto* image = object->AddComponent<ui::Image>();
  image->color = color;
  image->sprite.index = sprite;
  image->raycastTarget = false;
  return image;
}

ui::Label* Text(engine::Engine& engine, GameObject* parent, const char* name, Vector2 position, float size,
                const Color& color, const char* text) {
  // The box is half as tall again as the font size: 120 for the title gives 180, so centred at 110
  // it spans 20 to 200, just where the coin's box, 200 to 460, begins.
  GameObject* object = Element(engine, name, parent, {0.5f, 0.5f}, position, {1000.0f, size * 1.5f});
  auto* label = object->AddComponent<ui::Label>();
  label->fontSize = size;
  label->color = color;
  label->SetText(text);
  return label;
}

}  // namespace

StartupSplash* StartupSplash::Build(engine::Engine& engine, Bootstrap* bootstrap) {
  GameObject* canvas = ui::CreateUIObject(engine, "SplashCanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  GameObject* backdrop = ui::CreateUIObject(engine, "Backdrop", canvas);
  backdrop->GetComponent<ui::RectTransform>()->Stretch();
  Fill(backdrop, kNight);
  auto* splash = canvas->AddComponent<StartupSplash>();
  splash->bootstrap = bootstrap;

  // A coin over the title, the bar under it.
  Fill(Element(engine, "Coin", canvas, {0.5f, 0.5f}, {0.0f, 330.0f}, {260.0f, 260.0f}), Color(1.0f), 1);
  Text(engine, canvas, "Title", {0.0f, 110.0f}, 120.0f, Color(1.0f), kTitle);
  Text(engine, canvas, "Tagline", {0.0f, -10.0f}, 48.0f, Color(0.75f, 0.8f, 0.95f, 1.0f),
       "build it, fill it, launch it");
  GameObject* track = Element(engine, "Progress", canvas, {0.5f, 0.5f}, {0.0f, -240.0f}, {720.0f, 44.0f});
  Fill(track, kTrack);
  GameObject* fill = ui::CreateUIObject(engine, "Fill", track);
  Fill(fill, kFill);
  auto* bar = track->AddComponent<ui::Slider>();
  // The bar shows its value through this rect, so it is set before the first SetValue.
  bar->fillRect = fill->GetComponent<ui::RectTransform>();
  bar->SetValue(0.0f);
  splash->bar = bar;
  splash->status = Text(engine, canvas, "Status", {0.0f, -330.0f}, 44.0f, Color(0.75f, 0.8f, 0.95f, 1.0f), "");
  // Fills in the bar and the still empty status text at once, without waiting for the first
  // frame's update.
  splash->Update(0.0f);
  return splash;
}

void StartupSplash::Update(float) {
  const Bootstrap* boot = bootstrap.Get();
  // Once the bootstrap is gone the last bar and text stay.
  if (!boot) return;
  if (bar) bar->SetValue(boot->Progress());
  if (status) status->SetText(boot->Status());
}

}  // namespace game
