#pragma once

#include <optional>
#include <vector>

#include "board/line_faces.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"
#include "rules/move_search.h"

namespace vantrel {

class BoardController;
class GamePhase;
class Preferences;

// The hint: once the board has stood settled for kHintDelay seconds without the player doing
// anything, the line of one real move (found by trying every shift) gently pulses towards the
// way it has to go. Any input, and anything that unsettles the board (a cascade, the
// countdown, the menu, a bomb aim, the dead-board notice, the end of the game), takes it away
// and starts the wait again. After a dead-board notice the search runs as soon as the board
// is at rest, so that a move the notice's quick test missed shows at once. Off in the
// tutorial, and while the preference "hint" is 0.
class MoveHint : public Script {
 public:
  static constexpr double kHintDelay = 10.0;
  // One pulse: out and back, then a rest.
  static constexpr double kPulseHalf = 0.45;
  static constexpr double kPulseRest = 0.6;
  // How far (cells) the faces lean towards the move, and how much the digits grow.
  static constexpr float kPulseLean = 0.2f;
  static constexpr float kPulseGrowth = 0.15f;

  BoardController* bc = nullptr;       // scene
  GamePhase* phase = nullptr;          // scene
  Preferences* preferences = nullptr;  // scene; without it the hint is on

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFrame() override;
  // One frame to note that a rest has begun; the wait for the hint is a routine's deadline.
  bool WantsFrames() const override;

  // The move being hinted, if any.
  const std::optional<LineShift>& shown() const { return shown_; }
  // The player wants hints (the preference, on unless set to 0) and the mode allows them.
  bool Wanted() const;
  // Nothing moves or waits on the board: it takes a move now.
  bool BoardSettled() const;
  void Clear();

 private:
  void Show(const LineShift& shift);
  Routine Pulse();
  // Brings the frame in which the hint is due.
  Routine WakeAfter(double seconds);
  void EndRest();

  // Game time when the board last came to rest; none while it is not at rest.
  std::optional<double> restStart_;
  RoutineHandle wake_;
  // The board of this rest has been searched (and held no move): no search again until the
  // rest ends.
  bool searched_ = false;
  // A dead-board notice has shown and the board has not come to rest since.
  bool afterNotice_ = false;
  std::optional<LineShift> shown_;
  LineFaces faces_;
  RoutineHandle pulse_;
  TweenHandle pulseTween_;
  float lean_ = 0.0f;
};

}  // namespace vantrel
