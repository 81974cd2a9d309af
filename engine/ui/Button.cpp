#include "engine/ui/Button.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace engine::ui {

void Button::Click() {
  if (CanBeClicked()) onClick_.Invoke();
}

Image* Button::image() const { return GetComponent<Image>(); }

}  // namespace engine::ui
