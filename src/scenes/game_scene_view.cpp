/*
 * Finds the game scene's objects by name on each call and gathers plain pointers to their scripts,
 * caching nothing. Two root objects are the starting points: the board's scripts come from one,
 * and the menu script and power-up buttons from the other, with the menu script leading on to the
 * modes. The view owns nothing, so fetch a new one after a scene change.
 */
#include "scenes/game_scene_view.h"

#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/game_phase.h"
#include "board/score_display.h"
#include "board/tile_view.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/tutorial_next_btn.h"
#include "platform/engine/scene_object.h"
#include "shell/menu_opener.h"
#include "shell/root_object_finders.h"

namespace vantrel {

std::optional<GameSceneView> FindGameScene(const SceneManager& scenes) {
  SceneObject* boardObject = Util::FindRootObjectByName(scenes, "Board", "");
  SceneObject* canvas = Util::FindRootObjectByName(scenes, "HUDCanvas", "");
  if (boardObject == nullptr || canvas == nullptr) return std::nullopt;
  GameSceneView view;
  view.board = boardObject->GetComponent<BoardController>();
  view.phase = boardObject->GetComponent<GamePhase>();
  view.score = boardObject->GetComponent<ScoreDisplay>();
  view.tiles = boardObject->GetComponent<TileView>();
  view.cascade = boardObject->GetComponent<CascadePlayer>();
  view.menu = canvas->GetComponent<MenuOpener>();
  // Only these three are required. Any other pointer in the view may be null, so callers check it
  // before use.
  if (view.board == nullptr || view.menu == nullptr || view.menu->gameModeManager == nullptr) {
    return std::nullopt;
  }
  view.modes = view.menu->gameModeManager;
  view.ready = view.menu->readyStart;
  view.deadBoard = view.menu->gameOverPanelController;
  if (view.modes->endGameBtn != nullptr)
    view.endGameButton = &view.modes->endGameBtn->sceneObject();
  // Looks at the canvas's direct children only; a button moved under another object would come
  // back null.
  const auto button = [canvas](const char* name) -> SceneObject* {
    for (const auto& child : canvas->children()) {
      if (child->name() == name) return child.get();
    }
    return nullptr;
  };
  view.regenButton = button("RegenBtn");
  view.overtimeButton = button("OTBtn");
  view.wrongMoveButton = button("WMBtn");
  view.bombButton = button("BombBtn");
  if (view.modes->tutorialNextBtn != nullptr) {
    view.continueButton = &view.modes->tutorialNextBtn->sceneObject();
  }
  return view;
}

}  // namespace vantrel
