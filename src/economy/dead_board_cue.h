#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/pulse.h"
#include "platform/engine/script.h"
#include "rules/board_types.h"

namespace vantrel {

class BoardController;
class SceneObject;
class GamePhase;
class PowerUpScript;
class TextLabel;

// A dead board names the way out. Once the dead-board notice is over, the board is searched
// for every move there is; when none is found, the power-ups that can help (Regenerate, Wrong
// Move and Bomb, in stock and not used in this game) glow and gently pulse and a line under
// the board says what can be done; with none of them, Give Up pulses instead. The game goes
// on: the cue lasts while the board keeps its digits and no ending has begun, and hides
// while the menu holds the board. With reduced motion the glows stand still.
class DeadBoardCue : public Script {
 public:
  static constexpr const char* kWithPowerUps =
      "No move is possible: use a power-up, or give up to collect this game's credits";
  static constexpr const char* kGiveUpOnly =
      "No move is possible: give up to collect this game's credits";
  // One pulse of the glows, out and back, and the glows' opacity at its two ends.
  static constexpr double kPulseHalf = 0.7;
  static constexpr float kGlowLow = 0.12f;
  static constexpr float kGlowHigh = 0.5f;

  struct Helper {
    PowerUpScript* powerUp = nullptr;  // scene
    SceneObject* glow = nullptr;       // scene: a ring round the button, inactive until lit
  };
  BoardController* bc = nullptr;  // scene
  GamePhase* phase = nullptr;     // scene
  // Regenerate, Wrong Move, Bomb.
  std::array<Helper, 3> helpers;      // scene
  SceneObject* giveUpGlow = nullptr;  // scene: a ring round Give Up, inactive until lit
  SceneObject* line = nullptr;        // scene: the line under the board, inactive until shown
  TextLabel* lineText = nullptr;      // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // Frames to judge the board once a notice is over, and to catch up with what the cue
  // should show; a running pulse brings its own.
  bool WantsFrames() const override;

  // The cue stands: the board has no move left since the last notice.
  bool showing() const { return dead_.has_value(); }

 private:
  // What the cue shows: nothing, or which glows are lit.
  struct Look {
    bool visible = false;
    std::array<bool, 3> helpers{};
    bool giveUp = false;
    bool operator==(const Look&) const = default;
  };
  Look Wanted() const;
  void Show(const Look& look);
  static void SetGlow(SceneObject* glow, bool lit);
  void PaintGlows();

  // The notice has shown since the board was last judged.
  bool noticeSeen_ = false;
  // The dead board's digits while the cue stands.
  std::optional<BoardGrid> dead_;
  Look shown_;
  Pulse pulse_{kPulseHalf};
};

}  // namespace vantrel
