#include "economy/bomb.h"

#include <utility>

#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/tile_view.h"
#include "economy/swap_button_colors.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void Bomb::PickAndExplode() {
  if (used) return;
  if (picking) {
    // A second press cancels. Nothing needs refunding, because the flag and the stock change only
    // in Explode.
    StopRoutine(picker);
    EndAim();
    return;
  }
  // PlayRefuses also covers a null boardController, so the code below may use it unchecked.
  if (Left() < 1 || PlayRefuses()) return;
  picking = true;
  explodeRequested = false;
  // A new aim starts from no target (an aim taken back earlier left its square behind).
  x = -1;
  y = -1;
  tilesToExplode.clear();
  boardController->SetEnableColRowMovers(false);
  if (button != nullptr) Util::SwapButtonColors(*button);
  picker = StartRoutine(ProcessInputs());
}

void Bomb::EndAim() {
  for (const BoardCoord& c : tilesToExplode) {
    ShowTileBorder(*boardController->tileView->activeTileObjects()[c.x][c.y], normalBorder);
  }
  boardController->SetEnableColRowMovers(true);
  if (button != nullptr) Util::SwapButtonColors(*button);
  picking = false;
}

void Bomb::RecalculateTilesToExplode(int coreX, int coreY) {
  for (const BoardCoord& c : tilesToExplode) {
    ShowTileBorder(*boardController->tileView->activeTileObjects()[c.x][c.y], normalBorder);
  }
  tilesToExplode.clear();
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int cx = coreX + dx;
      const int cy = coreY + dy;
      if (!IsOnBoard(cx, cy)) continue;
      tilesToExplode.push_back({cx, cy});
      ShowTileBorder(*boardController->tileView->activeTileObjects()[cx][cy], selectBorder);
    }
  }
}

void Bomb::AimAt(int coreX, int coreY) {
  if (!picking || (coreX == x && coreY == y)) return;
  x = coreX;
  y = coreY;
  RecalculateTilesToExplode(x, y);
}

bool Bomb::AimMustEnd(bool& noticeSeen) const {
  if (phase == nullptr || !phase->KeepsAim()) return true;
  const bool showing = phase->Holds(Phase::DeadBoardNotice);
  if (showing) noticeSeen = true;
  return noticeSeen && !showing;
}

Routine Bomb::ProcessInputs() {
  bool noticeSeen = false;
  while (picking) {
    if (AimMustEnd(noticeSeen)) {
      EndAim();
      co_return;
    }
    if (explodeRequested) {
      explodeRequested = false;
      if (!tilesToExplode.empty()) {
        co_await Explode();
        co_return;
      }
    }
    const Input& input = engine().input();
    const Camera* camera = engine().mainCamera();
    // A press an interface button took (the Bomb button's own among them) never aims.
    const bool touching = input.isPressed() || input.releasedThisFrame();
    if (touching && !input.pressOnInterface() && camera != nullptr) {
      const Vector2 screen = input.pointerPosition();
      const Vector2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
      if (const BoxCollider* hit = OverlapPoint(engine().scenes(), world)) {
        const Vector3 local = hit->sceneObject().transform().localPosition();
        const int cx = static_cast<int>(local.x);
        const int cy = static_cast<int>(local.y);
        if (cx != x || cy != y) {
          x = cx;
          y = cy;
          RecalculateTilesToExplode(x, y);
        }
        // A square that covers no cell would spend the bomb for nothing: aiming goes on.
        if (input.releasedThisFrame() && !tilesToExplode.empty()) {
          co_await Explode();
          co_return;
        }
      }
    }
    co_await Wait::EndOfFrame();
  }
}

Routine Bomb::Explode() {
  picking = false;
  for (const BoardCoord& c : tilesToExplode) {
    ShowTileBorder(*boardController->tileView->activeTileObjects()[c.x][c.y], normalBorder);
  }
  used = true;
  // The event goes with the spend: leaving during the cascade must not keep it back.
  Spend(!InTutorial(), BoardHasNoMove());
  if (button != nullptr) Util::SwapButtonColors(*button);
  // As after a move: no drags or aims on the board until the cascade has settled.
  boardController->SetEnableTileColliders(false);
  co_await boardController->cascadePlayer->DestroyMatchedTiles(tilesToExplode, true);
  boardController->SetEnableColRowMovers(true);
  if (InTutorial()) NextSection();
}

}  // namespace vantrel
