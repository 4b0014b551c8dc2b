#include "economy/wrong_move.h"

#include "board/tracker_events.h"
#include "economy/swap_button_colors.h"

namespace vantrel {

void WrongMove::Activate() {
  if (used) return;
  if (active) {
    active = false;
  } else {
    if (Left() < 1 || PlayRefuses()) return;
    active = true;
  }
  if (button != nullptr) Util::SwapButtonColors(*button);
}

void WrongMove::Spend(Button* button, TextLabel* label, AnalyticsClient* analytics,
                      TrackerEvents* tracker) {
  if (button != nullptr) Util::SwapButtonColors(*button);
  used = true;
  active = false;
  // Outside the Tutorial the use event is saved with the spend; in it the section is done.
  TakeOne(value_keys::kWrongMoveLeft, label, analytics, !InTutorial());
  if (InTutorial() && tracker != nullptr) tracker->OnSectionTaskDone();
}

}  // namespace vantrel
