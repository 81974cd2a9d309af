#pragma once
// What the views share: the parameterless action type, a button bound to one action, the number
// and text formats of the labels, and the list of a view's subscriptions.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "game/core/ReactiveData.hpp"

namespace engine::ui {
class Button;
class Label;
}

namespace game {

using Action = std::function<void()>;

// Removes every click handler of the button, then adds the action as its only one (an empty
// action leaves the button without handlers).
void BindAction(engine::ui::Button& button, const Action& action);

// Shows or hides an object (a button's, a panel's); a missing one is left alone.
void Show(engine::GameObject* object, bool visible);

// The number in decimal digits.
std::string Digits(int value);
// The shortest text that reads back as the same float: a point as decimal separator, no digit
// grouping, no exponent, no trailing zeros (1 -> "1", 2.5 -> "2.5").
std::string GeneralNumber(float value);
// Replaces {0}, {1}, ... by the arguments.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);
// The label's text set to FormatText(pattern, args), made in memory kept from one call to the
// next: a counter redrawn in a frame asks the heap for nothing (once the label has room for it).
void SetFormattedText(engine::ui::Label& label, std::string_view pattern, std::initializer_list<std::string_view> args);

// A view's subscriptions to its records, removed together (when the view is destroyed or shows
// another record). The records must outlive the list: views hold their records while they live.
class ViewSubscriptions {
 public:
  ViewSubscriptions() = default;
  ViewSubscriptions(const ViewSubscriptions&) = delete;
  ViewSubscriptions& operator=(const ViewSubscriptions&) = delete;
  ~ViewSubscriptions() { Clear(); }

  template <class T, class F>
  void Add(ReactiveData<T>& data, F&& handler) {
    const engine::EventToken token = data.Subscribe(std::forward<F>(handler));
    undo_.push_back([&data, token] { data.Unsubscribe(token); });
  }
  void Clear() {
    for (auto& undo : undo_) undo();
    undo_.clear();
  }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace game
