#pragma once
// The game's real user interface on a reference-size screen, with input and a UI service.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/ui/UIViewBuilder.hpp"
#include "tests/support/TestSupport.hpp"

namespace game_ui_tests {

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() : input(engine.Add<engine::Input>()) {
    view = game::BuildUIView(engine);
    service = std::make_unique<game::UIService>(view);
  }

  // Objects under parent that stay after this frame's destructions.
  static std::vector<engine::GameObject*> LiveChildren(engine::GameObject& parent) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : parent.transform().children()) {
      if (!child->gameObject().IsDestroying()) out.push_back(&child->gameObject());
    }
    return out;
  }
  static bool Visible(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Visible(const engine::Ref<T>& component) {
    return component && component->gameObject().activeInHierarchy();
  }

  // A tap through the input module at the centre of a button.
  void Tap(const engine::ui::Button& button) {
    auto* canvas = button.GetComponent<engine::ui::RectTransform>()->canvas();
    TapAt(canvas->CanvasToScreen(button.GetComponent<engine::ui::RectTransform>()->rect().center()));
  }
  void TapAt(const engine::Vector2& at) {
    input.InjectPointerDown(7, at);
    engine.Frame(testing_support::kFrame);
    input.InjectPointerUp(7, at);
    engine.Frame(testing_support::kFrame);
  }

  engine::Engine engine;
  engine::Input& input;
  game::UIView* view = nullptr;
  std::unique_ptr<game::UIService> service;
};

}  // namespace game_ui_tests
