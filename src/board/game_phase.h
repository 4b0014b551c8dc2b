#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace vantrel {

class Bomb;
class BoardController;
class GameModeManager;
class GameOverPanelController;
class MenuOpener;
class ReadyStart;

enum class PowerUpKind { Regenerate, Overtime, WrongMove, Bomb };

// The moments of a game. Several can hold at once (the menu opened over a cascade, an aim
// taken during the dead-board notice); Play holds when none of the others does.
enum class Phase {
  Countdown,
  Play,
  Cascade,
  Aiming,
  MenuHeld,
  DeadBoardNotice,
  TutorialMessage,
  // An ending has begun and its finale has not run yet (it waits for a running cascade).
  Ending,
  Over,
};

// The flags a game's phase is made of, each kept and written by the script that owns it, and
// the answers to the questions the scripts ask about the phase.
struct PhaseFlags {
  bool boardMade = false;        // the board's model exists
  bool ready = false;            // ReadyStart: the countdown is over
  bool isDestroying = false;     // BoardController: a cascade runs
  bool menuHolds = false;        // MenuOpener: open, or menuToggles
  bool picking = false;          // Bomb: the player aims
  bool noticeShowing = false;    // GameOverPanelController: the dead-board notice
  bool tutorialMessage = false;  // GameModeManager: tutorialShown or tutorialOpens
  bool gameOver = false;         // the tracker: an ending has begun
  bool finaleDone = false;       // MenuOpener: the finale has run
  bool menuToggles = false;      // MenuOpener: an opening or closing is under way
  bool leaving = false;          // MenuOpener: Restart or Main Menu has been pressed
  // Read only for the menu button, which alone asks about them: they take a search of the
  // settings panel and a read of the clock, too dear for the questions asked every frame.
  bool settingsMoving = false;  // MenuOpener: the settings open or close
  bool clockOut = false;        // a Time Attack game whose clock stands at 0

  bool Holds(Phase phase) const;
  // The player may start a move: the countdown is over, neither the menu nor a tutorial
  // message holds the board, and no ending has begun. Whether the tiles take a drag at this
  // moment (not during a cascade, an aim or the dead-board notice) their colliders and
  // movers tell.
  bool AcceptsMove() const;
  // A press of the power-up is taken: not during the countdown, while the menu holds the
  // board, or once an ending has begun. A running cascade refuses the power-ups that change
  // the board (Regenerate, Bomb) and takes the others.
  bool AcceptsPowerUp(PowerUpKind kind) const;
  // The button of the power-up invites a press: it is taken now, and no dead-board notice
  // has the board shrunk away (a press during the notice is still taken, but the board it
  // would act on is not to be seen).
  bool OffersPowerUp(PowerUpKind kind) const;
  // A bomb aim may go on: the menu does not hold the board and no ending has begun.
  bool KeepsAim() const;
  // Nothing moves or waits on the board: the game stands in play with the board made.
  bool Settled() const;
  // A press of the give-up button is taken: no ending has begun and the game is not being
  // left (whose leave reports a running game as given up itself).
  bool AcceptsGiveUp() const;
  // The menu button opens or closes the menu: no toggle and no switch to or from the
  // settings is under way (a close would cut it off half-way), the finale has not run (the
  // menu stays over the final score), the game is not being left, and a Time Attack clock
  // has not run out after the countdown.
  bool AcceptsMenuToggle() const;
};

// The phase of the game scene, read from the scripts that keep its flags whenever it is
// asked, so it is never out of date and writes nothing.
class GamePhase : public Script {
 public:
  BoardController* board = nullptr;           // scene
  MenuOpener* menu = nullptr;                 // scene
  ReadyStart* readyStart = nullptr;           // scene
  GameModeManager* modes = nullptr;           // scene
  GameOverPanelController* notice = nullptr;  // scene
  Bomb* bomb = nullptr;                       // scene

  std::vector<RequiredReference> RequiredReferences() const override;

  // The flags as they stand now, but for the two only the menu button reads. The scene sets
  // every reference; a missing one leaves its flags false, so that without its countdown a
  // game never leaves the countdown.
  PhaseFlags Flags() const;

  bool Holds(Phase phase) const { return Flags().Holds(phase); }
  bool AcceptsMove() const { return Flags().AcceptsMove(); }
  bool AcceptsPowerUp(PowerUpKind kind) const { return Flags().AcceptsPowerUp(kind); }
  bool OffersPowerUp(PowerUpKind kind) const { return Flags().OffersPowerUp(kind); }
  bool KeepsAim() const { return Flags().KeepsAim(); }
  bool Settled() const { return Flags().Settled(); }
  bool AcceptsGiveUp() const { return Flags().AcceptsGiveUp(); }
  bool AcceptsMenuToggle() const;
};

}  // namespace vantrel
