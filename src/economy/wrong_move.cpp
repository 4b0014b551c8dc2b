#include "economy/wrong_move.h"

#include "board/swap_button_colors.h"

namespace vantrel {

void WrongMove::Activate() {
  if (used) return;
  if (active) {
    active = false;
  } else {
    if (Left() < 1 || PlayRefuses(Needs::Play)) return;
    active = true;
  }
  if (button != nullptr) Util::SwapButtonColors(*button);
}

}  // namespace vantrel
