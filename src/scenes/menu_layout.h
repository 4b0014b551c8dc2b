#pragma once

#include "platform/engine/vector.h"

namespace vantrel {

class BackgroundMover;
class Camera;
class SceneObject;
class Scene;

// The main menu's canvas in landscape holds at least two portrait columns side by side, less
// high, so the title stands in the left one and the buttons in the right one, larger than in
// the column; a wider window widens the canvas to its own shape.
inline constexpr Vector2 kMenuLandscapeReference{2160.0f, 1600.0f};

// The main menu's layout rule. Portrait: the title above the buttons in the 9:16 column.
// Landscape: the title at the left, the buttons beside it at the right, both centred in the
// height. The panels that open over the menu (settings, store) stay in the middle, each in
// its own wide arrangement when it has one (WidePanel).
void AddMenuLayout(Scene& scene, Camera& camera, SceneObject& canvas, SceneObject& mainPanel,
                   BackgroundMover& background);

}  // namespace vantrel
