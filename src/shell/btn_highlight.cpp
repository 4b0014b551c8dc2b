/*
 * Passes pointer enter and exit on to the Button found at creation, as Select and Deselect;
 * without a Button, hovering does nothing.
 */
#include "shell/btn_highlight.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"

namespace vantrel {

void BtnHighlight::OnCreate() { _btn = gameObject().GetComponent<Button>(); }

std::vector<RequiredReference> BtnHighlight::RequiredReferences() const { return {{"_btn", _btn}}; }

void BtnHighlight::OnPointerEnter(const PointerEventData&) {
  if (_btn != nullptr) _btn->Select();
}

void BtnHighlight::OnPointerExit(const PointerEventData&) {
  if (_btn != nullptr) _btn->Deselect();
}

}  // namespace vantrel
