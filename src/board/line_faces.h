#pragma once

#include <vector>

#include "platform/engine/vector.h"

namespace vantrel {

class TileView;
class SceneObject;

// What one row or column of the board shows, moved as one picture: the digit label and the
// border of each of its seven tiles. The tiles themselves stay where they are, because their
// places are what the drag and the cascade work with; feedback only moves what they carry.
class LineFaces {
 public:
  LineFaces() = default;
  LineFaces(const TileView& tiles, int number, bool isColumn);

  // Every face off its tile's centre by `offset` (in cells, in the board's plane); the digits
  // drawn `digitScale` times their size.
  void Place(Vector2 offset, float digitScale) const;
  // Back on the tiles' centres at their own size.
  void Rest() const;

 private:
  std::vector<SceneObject*> digits_;
  std::vector<SceneObject*> borders_;
};

}  // namespace vantrel
