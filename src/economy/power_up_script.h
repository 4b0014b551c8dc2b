#pragma once

#include <cstdint>
#include <vector>

#include "board/game_phase.h"
#include "platform/engine/script.h"
#include "rules/value_keys.h"

namespace vantrel {

class AnalyticsClient;
class BoardController;
class Button;
class ModeLink;
class TextLabel;

// What a power-up's button shows, in this precedence: armed (Wrong Move armed, the bomb
// aiming), not now (the phase does not offer it), used in this game, empty (none in stock),
// ready.
enum class PowerUpState { Armed, NotNow, Used, Empty, Ready };
// "armed", "not-now", "used", "empty", "ready".
const char* PowerUpStateName(PowerUpState state);

// What the four power-up scripts share: the set-up on their first frame (flags reset, stock
// read, or set to 0 in the Tutorial, count shown), the gate that refuses a press the game's
// phase does not take, the taking of one from the stock and the use event.
//
// Each script sits on its button; the fields marked "scene" are set by the scene data.
class PowerUpScript : public Script {
 public:
  BoardController* boardController = nullptr;  // scene
  ModeLink* gameModeManager = nullptr;         // scene
  GamePhase* phase = nullptr;                  // scene
  // The button the script sits on, whose colours show an armed power-up.
  Button* button = nullptr;  // scene
  // Receives the use events; nothing is sent while null.
  AnalyticsClient* analytics = nullptr;  // scene

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  // The stock key of this power-up ("regenLeft", ...).
  const char* key() const { return key_; }
  // The in-memory count of the key: the stock, or the tutorial's temporary count.
  std::int32_t Left() const;
  // The count label shows Left().
  void ShowCount() const;
  // Used in the running game (the class's process-wide flag).
  virtual bool Used() const = 0;
  // Wrong Move armed, the bomb aiming.
  virtual bool Armed() const { return false; }
  // What the button shows now.
  PowerUpState State() const;
  // In stock and not used in this game: the power-up could be played once the phase allows.
  bool Usable() const { return !Used() && Left() >= 1; }

 protected:
  PowerUpScript(const char* key, PowerUpKind kind) : key_(key), kind_(kind) {}

  // Set-up step 1: the per-game flags of the class.
  virtual void ResetFlags() = 0;
  // The label that shows the count (scene data), or nullptr, and the name of its field.
  virtual TextLabel* CountLabel() const = 0;
  virtual const char* CountLabelField() const = 0;

  // The phase of the game does not take this power-up now (GamePhase::AcceptsPowerUp). A
  // refused press changes nothing at all.
  bool PlayRefuses() const;
  static bool InTutorial();
  // One less: the tutorial's count drops to 0, the stock is written through otherwise; the
  // label follows. With `reportUse` the use event goes with the spend: saved with it, or at
  // once in the Tutorial, which saves nothing.
  void TakeOne(bool reportUse) const { TakeOne(key_, CountLabel(), analytics, reportUse); }
  // The same for the power-up of `key`, with its count label (none when null) and the client
  // of the use event (nothing is sent without one).
  static void TakeOne(const char* key, TextLabel* label, AnalyticsClient* analytics,
                      bool reportUse);
  // TakeOne, and the use told to the board's achievements, saved in one write;
  // `boardHadNoMove` when the board offered no move as the player reached for the power-up.
  void Spend(bool reportUse, bool boardHadNoMove) const;
  // The board as it stands offers no move.
  bool BoardHasNoMove() const;
  // The tutorial's section is done.
  void NextSection() const;

 private:
  const char* key_;
  PowerUpKind kind_;
};

}  // namespace vantrel
