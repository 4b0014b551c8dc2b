#pragma once

#include "platform/engine/component.h"

namespace vantrel {

class SceneObject;
class ParticleSystem;
class Renderer;
class TextLabel;

// The parts of a tile object, named once by the template that builds the tile, and the
// digit its label shows, kept here so that the digit is never read back from the text.
class TileParts : public Component {
 public:
  TextLabel* label = nullptr;
  // The border picture of an active tile; the backing of a queue or ghost tile.
  Renderer* border = nullptr;
  // The explosion; active tiles only.
  ParticleSystem* burst = nullptr;
  // -1 until the board first shows a digit on the tile.
  int digit = -1;

  // The label and the border drawn or hidden together: an exploding tile shows neither.
  void SetFaceEnabled(bool enabled) const;

  // Where every tile keeps its parts among its children, in the order the templates make
  // them: the label first; on an active tile the border second and the explosion third.
  // Nothing when the tile has no such child.
  static SceneObject* LabelObject(const SceneObject& tile);
  static SceneObject* BorderObject(const SceneObject& tile);
  static SceneObject* BurstObject(const SceneObject& tile);
};

}  // namespace vantrel
