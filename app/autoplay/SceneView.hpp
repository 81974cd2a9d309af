#pragma once
// The bot's eyes: what a player sees of the active scene — where things are on the screen, which
// buttons are there and what they say. It only looks; it never changes the scene.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
class Button;
}

namespace app::autoplay {

struct SeenButton {
  engine::ui::Button* button = nullptr;
  std::string name;             // the button's object
  std::string caption;          // its labels' plain text, joined by spaces
  engine::ui::Rect screenRect;  // screen pixels, origin bottom left
  engine::Vector2 centre() const { return screenRect.center(); }
};

class SceneView {
 public:
  explicit SceneView(engine::Engine& engine) : engine_(engine) {}

  engine::Engine& engine() const { return engine_; }
  const std::string& sceneName() const { return engine_.activeScene().name(); }
  engine::Vector2 screenSize() const;

  // The first active object of that name in the active scene.
  engine::GameObject* Find(std::string_view name) const;
  // The components of that type on the active objects of the active scene, in creation order.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (const auto& object : engine_.activeScene().objects()) {
      if (!object->activeInHierarchy()) continue;
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
  }
  template <class T>
  T* First() const {
    for (const auto& object : engine_.activeScene().objects()) {
      if (object->activeInHierarchy()) {
        if (T* component = object->GetComponent<T>()) return component;
      }
    }
    return nullptr;
  }

  // Where a world point shows on the screen; nothing without a camera, behind it or off screen.
  std::optional<engine::Vector2> ScreenPoint(const engine::Vector3& world) const;

  // The buttons a tap can reach now: visible, interactable and topmost at their centre.
  std::vector<SeenButton> Buttons() const;
  std::optional<SeenButton> ButtonNamed(std::string_view name) const;
  // The first button whose caption contains the text (case-insensitive).
  std::optional<SeenButton> ButtonSaying(std::string_view text) const;
  // No element of the interface takes a tap there (the joystick or the planet gets it).
  bool IsFree(const engine::Vector2& screen) const;
  // The plain text of the labels on an object and its children, joined by spaces.
  static std::string TextOf(const engine::GameObject& object);

 private:
  engine::Engine& engine_;
};

// Rich text without its markup.
std::string PlainText(std::string_view richText);

}  // namespace app::autoplay
