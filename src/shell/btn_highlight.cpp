/*
 * Passes pointer enter and exit on to the Button of the same object as Select() and Deselect();
 * without a Button both do nothing.
 */
#include "shell/btn_highlight.h"

#include "platform/engine/button.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void BtnHighlight::OnCreate() { _btn = sceneObject().GetComponent<Button>(); }

std::vector<RequiredReference> BtnHighlight::RequiredReferences() const { return {{"_btn", _btn}}; }

void BtnHighlight::OnPointerEnter(const PointerEvent&) {
  if (_btn != nullptr) _btn->Select();
}

void BtnHighlight::OnPointerExit(const PointerEvent&) {
  if (_btn != nullptr) _btn->Deselect();
}

}  // namespace vantrel
