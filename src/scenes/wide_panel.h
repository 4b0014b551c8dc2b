#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/vector.h"
#include "shell/layout_shape.h"

namespace vantrel {

class UiRect;

// On a panel that opens over the main menu: a second arrangement for a wide window, where the
// menu's canvas is less high than the portrait column. The panel takes another size, its parts
// other places, and the whole grows as far as the canvas holds it, so its text and buttons are
// as large as the game's beside the board. Portrait puts everything back as it was built.
class WidePanel : public Component {
 public:
  struct Place {
    std::string part;  // a child of the panel, by name
    Vector2 offset;
  };

  // The panel's size and its parts' places in landscape (panel units, before the growth).
  Vector2 landscapeSize;
  std::vector<Place> landscapePlaces;
  // What the growth fits into the canvas; unset (zero): the panel's own landscape size. A
  // panel that stands in for another takes the other's, to be drawn as large.
  Vector2 grownFrom;

  // Lays the panel out for `shape` on a canvas of `canvasSize` units.
  void Arrange(LayoutShape shape, Vector2 canvasSize);

 private:
  struct Built {
    std::string name;
    UiRect* rect;
    Vector2 offset;
  };
  void RememberBuilt();

  bool remembered_ = false;
  Vector2 builtSize_;
  Vector2 builtOffset_;
  std::vector<Built> builtParts_;
};

}  // namespace vantrel
