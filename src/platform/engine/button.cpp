#include "platform/engine/button.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"

namespace vantrel {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> handler) {
  const ListenerId id = nextId_++;
  listeners_.emplace_back(id, std::move(handler));
  return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
}

void ClickEvent::Invoke() {
  // A handler may add or remove handlers (or destroy the button): run a copy.
  const auto listeners = listeners_;
  for (const auto& [id, handler] : listeners) {
    if (handler) handler();
  }
}

void Button::SetColors(const ButtonColors& colors) {
  colors_ = colors;
  Refresh();
}

Image* Button::targetGraphic() const {
  return target_ != nullptr ? target_ : gameObject().GetComponent<Image>();
}

void Button::Select() {
  selected_ = true;
  Refresh();
}

void Button::Deselect() {
  selected_ = false;
  Refresh();
}

Color Button::currentColor() const {
  if (!interactable) return colors_.disabledColor;
  if (pressed_) return colors_.pressedColor;
  if (selected_) return colors_.selectedColor;
  if (hovered_) return colors_.highlightedColor;
  return colors_.normalColor;
}

void Button::Refresh() {
  if (Image* image = targetGraphic()) image->tint = currentColor();
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  Refresh();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Button::OnClick(const PointerEventData&) {
  if (interactable) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  Refresh();
}

}  // namespace vantrel
