#include "shell/btn_highlight.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"

namespace vantrel {

void BtnHighlight::OnCreate() { _btn = gameObject().GetComponent<Button>(); }

void BtnHighlight::OnPointerEnter(const PointerEventData&) {
  if (_btn != nullptr) _btn->Select();
}

void BtnHighlight::OnPointerExit(const PointerEventData&) {
  if (_btn != nullptr) _btn->Deselect();
}

}  // namespace vantrel
