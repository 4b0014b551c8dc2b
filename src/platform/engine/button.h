#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/pointer_events.h"
#include "platform/media/render_backend.h"

namespace vantrel {

struct ButtonColors {
  Color normalColor{255, 255, 255, 255};
  Color highlightedColor{245, 245, 245, 255};
  Color pressedColor{200, 200, 200, 255};
  Color selectedColor{245, 245, 245, 255};
  Color disabledColor{200, 200, 200, 128};
};

// Handlers called in the order they were added; removable by the id AddListener gives.
// Handlers added or removed while the event runs take effect from its next run.
class ClickEvent {
 public:
  using ListenerId = std::uint64_t;
  ListenerId AddListener(std::function<void()> handler);
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke();

 private:
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
};

// A clickable interface element. The image on its object is drawn tinted by the button's
// state: disabled, pressed, selected, highlighted (pointer over it) or normal, in that order
// of precedence.
class Button : public Behaviour, public ClickHandler, public PointerHoverHandler {
 public:
  ClickEvent onClick;
  bool interactable = true;

  const ButtonColors& colors() const { return colors_; }
  void SetColors(const ButtonColors& colors) { colors_ = colors; }

  // The selected look, and back.
  void Select() { selected_ = true; }
  void Deselect() { selected_ = false; }
  bool isSelected() const { return selected_; }
  bool isHighlighted() const { return hovered_; }

  // The colour its state shows now.
  Color currentColor() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 private:
  ButtonColors colors_;
  bool hovered_ = false;
  bool pressed_ = false;
  bool selected_ = false;
};

}  // namespace vantrel
