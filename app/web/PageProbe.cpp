// Answers the page's questions about the running game as JSON text, through one exported
// function: Module.ccall('mb_probe', 'string', ['string'], ['position Walker']).
//   "frames"         {"frames": N, "scene": "...", "time": game seconds}
//   "position NAME"  the named object's world position {"x", "y", "z"}
//   "rect NAME"      a UI element's rectangle on the page, CSS pixels from the top left {"x", "y", "w", "h"}
//   "text NAME"      a label's text {"text": "..."}
//   "pref KEY"       a saved preference {"value": "..."}
//   "planet X Y"     the planet's surface under a page point (CSS pixels from the top left), as a
//                    direction in the planet's own space {"x", "y", "z"}, or null beside it
//   "world"          the size the world is drawn at {"scale", "width", "height"} (pixels), and the
//                    canvas's pixels per CSS pixel {"ratio"}
// Anything unknown or absent answers null.
#include "app/PageProbe.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace app {
namespace {

std::weak_ptr<engine::Engine> gEngine;

const engine::ui::Canvas* CanvasOf(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
    if (const auto* canvas = t->gameObject().GetComponent<engine::ui::Canvas>()) return canvas;
  }
  return nullptr;
}

nlohmann::json RectOnPage(engine::Engine& engine, const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas = CanvasOf(object);
  if (!rect || !canvas) return nullptr;
  const engine::ui::Rect onScreen = canvas->CanvasToScreen(rect->rect());
  const engine::Screen& screen = engine.screen();
  const float ratio = screen.dpiScale > 0.0f ? screen.dpiScale : 1.0f;
  const float top = static_cast<float>(screen.height) - (onScreen.y + onScreen.height);
  return {{"x", onScreen.x / ratio}, {"y", top / ratio}, {"w", onScreen.width / ratio}, {"h", onScreen.height / ratio}};
}

nlohmann::json PlanetUnder(engine::Engine& engine, const std::string& cssPoint) {
  const engine::HexGrid* grid = engine::HexGrid::Find(engine, "Planet");
  const engine::Camera* camera = engine::Camera::Main(engine);
  float x = 0.0f, y = 0.0f;
  if (!grid || !camera || std::sscanf(cssPoint.c_str(), "%f %f", &x, &y) != 2) return nullptr;
  const engine::Screen& screen = engine.screen();
  const float ratio = screen.dpiScale > 0.0f ? screen.dpiScale : 1.0f;
  engine::Vector3 hit;
  if (!grid->RayHit(camera->ScreenPointToRay({x * ratio, static_cast<float>(screen.height) - y * ratio}), hit)) {
    return nullptr;
  }
  const engine::Vector3 local = glm::normalize(grid->transform().InverseTransformPoint(hit));
  return {{"x", local.x}, {"y", local.y}, {"z", local.z}};
}

nlohmann::json Answer(engine::Engine& engine, const std::string& query) {
  const size_t space = query.find(' ');
  const std::string verb = query.substr(0, space);
  const std::string name = space == std::string::npos ? std::string() : query.substr(space + 1);
  if (verb == "frames") {
    return {{"frames", engine.time().frameCount}, {"scene", engine.activeScene().name()}, {"time", engine.time().time}};
  }
  if (verb == "planet") return PlanetUnder(engine, name);
  if (verb == "world") {
    const auto* renderer = engine.Get<engine::render::Renderer>();
    if (!renderer) return nullptr;
    const engine::Vector2 size = renderer->WorldSize(engine.screen());
    return {{"scale", renderer->worldScale}, {"width", size.x}, {"height", size.y}, {"ratio", engine.screen().dpiScale}};
  }
  if (verb == "pref") {
    const auto* prefs = engine.Get<engine::PreferenceStore>();
    if (!prefs || !prefs->HasKey(name)) return nullptr;
    return {{"value", prefs->GetString(name)}};
  }
  const engine::GameObject* object = engine.activeScene().Find(name);
  if (!object) return nullptr;
  if (verb == "position") {
    const engine::Vector3 p = object->transform().position();
    return {{"x", p.x}, {"y", p.y}, {"z", p.z}};
  }
  if (verb == "rect") return RectOnPage(engine, *object);
  if (verb == "text") {
    const auto* label = object->GetComponent<engine::ui::Label>();
    if (!label) return nullptr;
    return {{"text", label->text()}};
  }
  return nullptr;
}

// clang-format off: the body is JavaScript.
EM_JS(void, ShowProblemOnPage, (const char* problem), {
  const text = UTF8ToString(problem);
  if (typeof Module['showProblem'] === 'function') Module['showProblem'](text);
  else err(text);
});
// clang-format on

}  // namespace

void ExposeToPage(const std::shared_ptr<engine::Engine>& engine) { gEngine = engine; }

bool OptionsComeFromThePage() { return true; }

void ShowOnPage(const std::string& problem) {
  engine::Log::Warning("the address asks for what can't be used: " + problem);
  ShowProblemOnPage(problem.c_str());
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* mb_probe(const char* query) {
  static std::string answer;
  const std::shared_ptr<engine::Engine> engine = app::gEngine.lock();
  answer = engine && query ? app::Answer(*engine, query).dump() : "null";
  return answer.c_str();
}
