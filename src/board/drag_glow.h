#pragma once

#include <optional>
#include <vector>

#include "board/pulse.h"
#include "platform/engine/script.h"
#include "platform/media/render_backend.h"
#include "rules/board_types.h"

namespace vantrel {

class BoardController;
class SceneObject;

// While a line is held, the tiles that would explode if it were let go now (at the nearest
// whole offset, the way the release snaps) glow: the move is played on a copy of the board,
// so nothing of the game changes. The glow pulses gently; with reduced motion it stands still.
// It lights the tiles' backings and gives them back the colour they had when it goes.
class DragGlow : public Script {
 public:
  // One pulse, out and back, and the backing's colour at its two ends.
  static constexpr double kPulseHalf = 0.45;
  static constexpr Color kGlowDim{25, 130, 140, 255};
  static constexpr Color kGlowBright{45, 180, 185, 255};

  BoardController* bc = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  bool WantsFrames() const override { return false; }

  // The line `number` (a column when isColumn) is held `distance` cells from where it was
  // taken: the tiles of the sequences that move would complete glow.
  void Follow(int number, int distance, bool isColumn);
  // The line is let go (or the drag is over): no tile glows.
  void Clear();
  // The cells that glow, in the order the board's search found them.
  const TileList& lit() const { return lit_; }

 private:
  struct Lit {
    SceneObject* tile;
    Color color;
  };
  void Light(const TileList& cells);
  void Paint();

  std::optional<int> number_;
  int distance_ = 0;
  bool isColumn_ = false;
  TileList lit_;
  std::vector<Lit> tiles_;
  Pulse pulse_{kPulseHalf};
};

}  // namespace vantrel
