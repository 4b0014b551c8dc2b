#pragma once

#include "platform/engine/pointer_events.h"
#include "platform/engine/script.h"

namespace vantrel {

class Button;

// Lights the button of its object while the pointer is over it. The input hands hover to
// the first hover handler of an object, so this script goes before the Button it lights.
class BtnHighlight : public Script, public PointerHoverHandler {
 public:
  Button* _btn = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
};

}  // namespace vantrel
