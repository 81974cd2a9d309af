/*
 * Turns the active scene into what a tap could reach: world points become pixels, labels become
 * plain text, and buttons are filtered down to the ones that would receive a tap. Buttons and
 * ButtonNamed both pass their candidates through See, so they share one idea of reachable, and
 * ButtonSaying searches the result of Buttons. Lookups by type or name are memoised in mutable
 * vectors, whose entries hold only while the active scene and its change stamp stay the same.
 */
#include "app/autoplay/SceneView.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UISystem.hpp"

namespace app::autoplay {

namespace {
// Going through unsigned char matters: tolower is undefined for negative values, which bytes
// outside ASCII can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}
}  // namespace

// Drops everything between '<' and '>', so "<b>Buy</b><br>now" gives "Buy now". A '>' outside a
// tag is kept, while a '<' that is never closed swallows the rest of the text.
std::string PlainText(std::string_view richText) {
  std::string plain;
  bool inTag = false;
  for (size_t i = 0; i < richText.size(); ++i) {
    const char c = richText[i];
    if (c == '<') {
      // <br> reads as a space; other tags vanish.
      if (richText.substr(i, 4) == "<br>") plain += ' ';
      inTag = true;
    } else if (c == '>' && inTag) {
      inTag = false;
    } else if (!inTag) {
      plain += c;
    }
  }
  return plain;
}

size_t SceneView::RememberedFor(const std::type_info& type) const {
  for (size_t i = 0; i < remembered_.size(); ++i) {
    if (*remembered_[i].type == type) return i;
  }
  // The new entry has a null scene, which can't match the active one, so First searches before it
  // trusts the entry.
  remembered_.push_back(Remembered{&type});
  return remembered_.size() - 1;
}

engine::Vector2 SceneView::screenSize() const {
  return {static_cast<float>(engine_.screen().width), static_cast<float>(engine_.screen().height)};
}

engine::GameObject* SceneView::Find(std::string_view name) const {
  for (const auto& object : engine_.activeScene().objects()) {
    if (object->name() == name && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

std::optional<engine::Vector2> SceneView::ScreenPoint(const engine::Vector3& world) const {
  const engine::Camera* camera = engine::Camera::Main(engine_);
  if (!camera) return std::nullopt;
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  const engine::Vector2 size = screenSize();
  // A point behind the camera can still project to plausible pixels, so depth is tested too. The
  // screen's edges themselves count as visible.
  if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > size.x || p.y > size.y) return std::nullopt;
  return engine::Vector2(p.x, p.y);
}

std::string SceneView::TextOf(const engine::GameObject& object) {
  std::string text;
  for (const engine::ui::Label* label : object.GetComponentsInChildren<engine::ui::Label>()) {
    if (!label->enabled()) continue;
    const std::string plain = PlainText(label->text());
    // Skipping empty labels here keeps doubled or trailing spaces out of the caption.
    if (plain.empty()) continue;
    if (!text.empty()) text += ' ';
    text += plain;
  }
  return text;
}

std::optional<SeenButton> SceneView::See(engine::ui::Button& button, const engine::ui::UISystem& ui) {
  if (!button.CanBeClicked()) return std::nullopt;
  const auto* rect = button.GetComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas || !canvas->IsOnScreen()) return std::nullopt;
  SeenButton b;
  b.button = &button;
  b.name = button.gameObject().name();
  b.screenRect = canvas->CanvasToScreen(rect->rect());
  // The hit test needs screenRect, so it comes after the conversion from canvas units; the caption
  // is gathered last, only for buttons that pass.
  if (ui.ButtonAt(b.centre()) != &button) return std::nullopt;  // covered, or off screen
  b.caption = TextOf(button.gameObject());
  return b;
}

std::vector<SeenButton> SceneView::Buttons() const {
  std::vector<SeenButton> seen;
  const auto* ui = engine_.Get<engine::ui::UISystem>();
  if (!ui) return seen;
  for (engine::ui::Button* button : All<engine::ui::Button>()) {
    if (auto b = See(*button, *ui)) seen.push_back(std::move(*b));
  }
  return seen;
}

// The first of Buttons() with that name, without looking at the buttons of other names.
const std::vector<engine::GameObject*>& SceneView::ObjectsNamed(std::string_view name) const {
  const std::uint64_t stamp = engine::GameObject::SceneChanges();
  const engine::Scene* scene = &engine_.activeScene();
  Named* memo = nullptr;
  for (Named& n : named_) {
    if (n.name == name) memo = &n;
  }
  if (!memo) {
    memo = &named_.emplace_back();
    memo->name = name;
  }
  // Both must match: the stamp tells of changes to objects, the scene pointer of a switch to
  // another scene. The returned reference points into named_, so a later call with a new name can
  // invalidate it.
  if (memo->scene == scene && memo->stamp == stamp) return memo->objects;
  memo->scene = scene;
  memo->stamp = stamp;
  memo->objects.clear();
  for (const auto& object : engine_.activeScene().objects()) {
    if (object->name() == name) memo->objects.push_back(object.get());
  }
  return memo->objects;
}

std::optional<SeenButton> SceneView::ButtonNamed(std::string_view name) const {
  const auto* ui = engine_.Get<engine::ui::UISystem>();
  if (!ui) return std::nullopt;
  for (engine::GameObject* object : ObjectsNamed(name)) {
    // The remembered list also holds inactive objects, so activity is checked on each call.
    if (!object->activeInHierarchy()) continue;
    for (engine::ui::Button* button : object->GetComponents<engine::ui::Button>()) {
      if (auto b = See(*button, *ui)) return b;
    }
  }
  return std::nullopt;
}

std::optional<SeenButton> SceneView::ButtonSaying(std::string_view text) const {
  const std::string wanted = Lower(text);
  for (SeenButton& b : Buttons()) {
    // An empty text matches the first reachable button, even one without a caption.
    if (Lower(b.caption).find(wanted) != std::string::npos) return b;
  }
  return std::nullopt;
}

bool SceneView::IsFree(const engine::Vector2& screen) const {
  const auto* ui = engine_.Get<engine::ui::UISystem>();
  // Without a UI system nothing can take the tap, so every point is free.
  return !ui || ui->HitTest(screen) == nullptr;
}

}  // namespace app::autoplay
