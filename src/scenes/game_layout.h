#pragma once

#include <optional>
#include <vector>

#include "platform/engine/vector.h"
#include "shell/layout_shape.h"

namespace vantrel {

class Camera;
class Canvas;
class Scene;

// Where the game's camera and its interface stand for one layout frame. Portrait: the
// camera frames the board in its column and the interface lies over it. Landscape: the
// board and its queue fill the height at the left, and the interface stands beside them in
// a portrait column of its own.
struct GameArrangement {
  float orthographicSize = 0.0f;
  Vector3 cameraPosition;
  // Unset: the cameras' rectangle of the frame (the interface follows the camera).
  std::optional<Rect> interfaceArea;
};

GameArrangement ArrangeGame(const LayoutFrame& frame);

// The game scene's layout rule: the camera and the canvases that lie beside the board.
void AddGameLayout(Scene& scene, Camera& camera, std::vector<Canvas*> besideBoard);

}  // namespace vantrel
