#pragma once

namespace vantrel {

// The in-game menu as the board and the scripts beside it see it: whether it holds the board,
// whether the game's finale has run, and the toggle the keyboard's Esc goes through. The menu
// lives above the board; the board knows it only through this.
class MenuHold {
 public:
  virtual ~MenuHold() = default;

  // Open, opening or closing: the board's animations, the countdown's waits and the clock
  // stand still until the menu lets go.
  virtual bool HoldsBoard() const = 0;
  // The finale of this game has run.
  virtual bool FinaleDone() const = 0;
  // An opening or closing is under way.
  virtual bool Toggling() const = 0;
  // Restart or Main Menu has been pressed: the game is on its way out.
  virtual bool IsLeaving() const = 0;
  // The settings panel opens or closes.
  virtual bool SettingsMoving() const = 0;
  // The menu button's click handler.
  virtual void ToggleMenuWrapper() = 0;
};

}  // namespace vantrel
