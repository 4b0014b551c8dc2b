#pragma once

namespace vantrel {

class AnalyticsClient;
class Button;
class TextLabel;
class TrackerEvents;

// The Wrong Move power-up as the board sees it: a move that completed nothing stood on the
// armed Wrong Move, and the board has it spent. Whether one is armed the board reads from
// WrongMoveState (rules/wrong_move_state.h). The power-up lives above the board; the board
// knows it only through this.
class WrongMoveSpend {
 public:
  virtual ~WrongMoveSpend() = default;

  // The spend: `button` gets its colours back, `label` shows the stock left, the use goes
  // to `analytics`, and in the tutorial `tracker` hears that the section's task is done.
  virtual void SpendArmed(Button* button, TextLabel* label, AnalyticsClient* analytics,
                          TrackerEvents* tracker) = 0;
};

}  // namespace vantrel
