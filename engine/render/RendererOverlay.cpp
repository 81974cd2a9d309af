// The screen overlay, drawn over the world in pixels with the origin bottom left: the user
// interface, the overlay sources, the held joystick and the stats line.
#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/FloatingJoystick.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/Style.hpp"

namespace engine::render {

void Renderer::DrawOverlay(Engine& engine) {
  const Screen& screen = engine.screen();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // y-up pixel space winds the other way; nothing here needs culling
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  const Matrix4 pixels =
      glm::ortho(0.0f, static_cast<float>(screen.width), 0.0f, static_cast<float>(screen.height), -1.0f, 1.0f);
  SpriteBatch& batch = *sprites_;
  batch.Begin(pixels, building_);
  DrawInterface(engine, batch);
  for (const auto& source : overlaySources_) source(engine, *this, batch);
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* joystick = engine::detail::ComponentAs<FloatingJoystick>(component.get());
      if (!joystick || !joystick->IsActiveAndEnabled() || !joystick->held()) continue;
      // A dark rim round a light face, and a white knob edged dark: seen on any ground.
      const float r = joystick->radius();
      DrawDisc(batch, joystick->centre(), r * 1.15f, ui::style::kJoystickRing);
      DrawDisc(batch, joystick->centre(), r * 1.05f, ui::style::kJoystickFace);
      DrawDisc(batch, joystick->knob(), r * 0.5f, ui::style::kJoystickRing);
      DrawDisc(batch, joystick->knob(), r * 0.45f, ui::style::kJoystickKnob);
    }
  }
  if (showStats) DrawStats(batch, screen);
  batch.End();
  glDisable(GL_BLEND);
}

void Renderer::DrawStats(SpriteBatch& batch, const Screen& screen) {
  char line[128];
  // The numbers of the frame drawn before this one: the time the front end measured for it, and
  // its draw calls and triangles (a picture draws its frame twice, so they describe what it shows);
  // the world's size when it is drawn below the screen's.
  const int length = std::snprintf(line, sizeof line, "%.1f ms  %d draw calls  %d tris", frameTime_ * 1000.0f,
                                   stats_.drawCalls, stats_.triangles);
  if (worldScale < 1.0f && length > 0 && static_cast<size_t>(length) < sizeof line) {
    const Vector2 world = WorldSize(screen);
    std::snprintf(line + length, sizeof line - static_cast<size_t>(length), "  world %dx%d", static_cast<int>(world.x),
                  static_cast<int>(world.y));
  }
  if (!font_) return;
  const float size = std::max(14.0f, 18.0f * screen.dpiScale);
  const Vector2 origin(8.0f, static_cast<float>(screen.height) - size - 6.0f);
  // The panel goes first, as wide as the text.
  ui::LayoutRichText(line, size, Color(1.0f), *font_, textLayout_);
  DrawRect(batch, origin - Vector2(4.0f, size * 0.3f), origin + Vector2(textLayout_.width + 4.0f, size),
           Color(0, 0, 0, 0.55f));
  DrawLaidText(batch, origin);
}

}  // namespace engine::render
