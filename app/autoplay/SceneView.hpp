#pragma once
// The bot's eyes: what a player sees of the active scene — where things are on the screen, which
// buttons are there and what they say. It only looks; it never changes the scene.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
class Button;
class UISystem;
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
  // Asked every frame; looked for again only after the scene's objects changed.
  template <class T>
  T* First() const {
    const size_t slot = RememberedFor(typeid(T));
    const std::uint64_t stamp = engine::GameObject::SceneChanges();
    if (const Remembered& memo = remembered_[slot]; memo.scene == &engine_.activeScene() && memo.stamp == stamp) {
      return static_cast<T*>(memo.found);
    }
    T* found = nullptr;
    for (const auto& object : engine_.activeScene().objects()) {
      if (object->activeInHierarchy()) {
        if ((found = object->GetComponent<T>())) break;
      }
    }
    remembered_[slot] = Remembered{&typeid(T), &engine_.activeScene(), stamp, found};
    return found;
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
  struct Remembered {
    const std::type_info* type = nullptr;
    const engine::Scene* scene = nullptr;
    std::uint64_t stamp = 0;
    void* found = nullptr;
  };
  size_t RememberedFor(const std::type_info& type) const;  // its index in remembered_
  // The objects of the active scene with that name, active or not, in creation order; looked for
  // again only after the scene's objects changed (a rename counts).
  const std::vector<engine::GameObject*>& ObjectsNamed(std::string_view name) const;
  struct Named {
    std::string name;
    const engine::Scene* scene = nullptr;
    std::uint64_t stamp = 0;
    std::vector<engine::GameObject*> objects;
  };

  // The button as a player sees it, or nothing when a tap can't reach it now.
  static std::optional<SeenButton> See(engine::ui::Button& button, const engine::ui::UISystem& ui);

  engine::Engine& engine_;
  mutable std::vector<Remembered> remembered_;  // First's answers, one per type
  mutable std::vector<Named> named_;            // ObjectsNamed's answers, one per name
};

// Rich text without its markup.
std::string PlainText(std::string_view richText);

}  // namespace app::autoplay
