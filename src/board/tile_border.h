#pragma once

#include "platform/media/render_backend.h"

namespace vantrel {

class SceneObject;

// A look of an active tile's border picture (its one backing sprite): the colour it is drawn
// in and the texture, if any. Power-ups and the tutorial mark tiles by swapping it.
struct TileBorder {
  Color color{255, 255, 255, 255};
  TextureId sprite = kNoTexture;
};

// The tile's border picture takes the look.
void ShowTileBorder(SceneObject& tile, const TileBorder& border);

}  // namespace vantrel
