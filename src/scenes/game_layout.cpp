#include "scenes/game_layout.h"

#include <algorithm>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"
#include "shell/scene_layout.h"

namespace vantrel {
namespace {

// Portrait: the camera frames the board (cells 0..6, edges at -0.5 and 6.5) and the queue
// above it (up to 11.3) in the middle of a 16-unit-high view: 120 pixels a cell on the
// 1080 x 1920 layout, with 2.4 cells of room below for the give-up and power-up rows and
// 1.8 above for the HUD. The board's space is the world's, unscaled, so a dragged line
// follows the pointer one to one.
constexpr float kPortraitHalfHeight = 8.0f;
constexpr Vector3 kPortraitCamera{3.0f, 5.1f, -10.0f};
// Landscape: the board and its queue (-0.5 to 11.3 high, 7 wide) fill the height, with a
// sliver of room above and below (enough for cells of 56 pixels on 1280 x 720 below the
// banner's strip) and a third of a cell of room at the sides.
constexpr float kLandscapeViewHeight = 11.85f;
constexpr float kLandscapeBoardWidth = 7.7f;
constexpr float kBoardMiddleX = 3.0f;
constexpr float kBoardAndQueueMiddleY = 5.4f;
constexpr float kInterfaceAspect = Screen::kReferenceWidth / Screen::kReferenceHeight;

}  // namespace

GameArrangement ArrangeGame(const LayoutFrame& frame) {
  GameArrangement out;
  if (frame.shape == LayoutShape::Portrait) {
    out.orthographicSize = kPortraitHalfHeight;
    out.cameraPosition = kPortraitCamera;
    return out;
  }
  const Rect& area = frame.playArea;
  float pixelsPerUnit = area.height / kLandscapeViewHeight;
  float interfaceHeight = area.height;
  // A window too narrow for both side by side shrinks them alike.
  const float wanted = kLandscapeBoardWidth * pixelsPerUnit + interfaceHeight * kInterfaceAspect;
  if (wanted > area.width && wanted > 0.0f) {
    const float shrink = area.width / wanted;
    pixelsPerUnit *= shrink;
    interfaceHeight *= shrink;
  }
  const float boardWidth = kLandscapeBoardWidth * pixelsPerUnit;
  const float interfaceWidth = interfaceHeight * kInterfaceAspect;
  const float left = area.x + (area.width - boardWidth - interfaceWidth) * 0.5f;
  const Vector2 middle = area.center();
  out.orthographicSize = area.height / (2.0f * pixelsPerUnit);
  out.cameraPosition = {kBoardMiddleX + (middle.x - (left + boardWidth * 0.5f)) / pixelsPerUnit,
                        kBoardAndQueueMiddleY, kPortraitCamera.z};
  out.interfaceArea = Rect{left + boardWidth, area.y + (area.height - interfaceHeight) * 0.5f,
                           interfaceWidth, interfaceHeight};
  return out;
}

void AddGameLayout(Scene& scene, Camera& camera, std::vector<Canvas*> besideBoard) {
  auto* layout = scene.CreateObject(SceneLayout::kName)->AddComponent<SceneLayout>();
  Camera* view = &camera;
  layout->arrange = [view, canvases = std::move(besideBoard)](const LayoutFrame& frame) {
    const GameArrangement arranged = ArrangeGame(frame);
    view->orthographicSize = arranged.orthographicSize;
    view->transform().SetLocalPosition(arranged.cameraPosition);
    if (frame.shape == LayoutShape::Landscape) {
      view->SetPixelRect(frame.playArea);
    } else if (frame.cameraRect) {
      view->SetPixelRect(*frame.cameraRect);
    } else {
      view->ResetPixelRect();
    }
    for (Canvas* canvas : canvases) canvas->screenArea = arranged.interfaceArea;
  };
  // Laid out for the portrait column until the loader lays the scene out for the window.
  layout->Arrange(LayoutFrame{});
}

}  // namespace vantrel
