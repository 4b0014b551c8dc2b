/*
 * Keeps a button's pointer state and runs its click handlers. The pointer callbacks only set
 * flags, which currentColor turns into a tint when asked. OnClick reaches the handlers only while
 * the button is interactable.
 */
#include "platform/engine/button.h"

namespace vantrel {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> handler) {
  // Ids count up and are not reused, so a stale id cannot remove a later handler.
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
    // Calling an empty std::function would throw std::bad_function_call.
    if (handler) handler();
  }
}

Color Button::currentColor() const {
  if (!interactable) return colors_.disabledColor;
  if (pressed_) return colors_.pressedColor;
  if (selected_) return colors_.selectedColor;
  if (hovered_) return colors_.highlightedColor;
  return colors_.normalColor;
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = true; }

void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnClick(const PointerEvent&) {
  if (interactable) onClick.Invoke();
}

void Button::OnPointerEnter(const PointerEvent&) { hovered_ = true; }

void Button::OnPointerExit(const PointerEvent&) { hovered_ = false; }

}  // namespace vantrel
