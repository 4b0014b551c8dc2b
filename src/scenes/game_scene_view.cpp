#include "scenes/game_scene_view.h"

#include "board/board_controller.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "platform/engine/game_object.h"
#include "shell/menu_opener.h"
#include "shell/root_object_finders.h"

namespace vantrel {

std::optional<GameSceneView> FindGameScene(const SceneManager& scenes) {
  GameObject* boardObject = Util::FindRootObjectByName(scenes, "Board", "");
  GameObject* canvas = Util::FindRootObjectByName(scenes, "HUDCanvas", "");
  if (boardObject == nullptr || canvas == nullptr) return std::nullopt;
  GameSceneView view;
  view.board = boardObject->GetComponent<BoardController>();
  view.menu = canvas->GetComponent<MenuOpener>();
  if (view.board == nullptr || view.menu == nullptr || view.menu->gameModeManager == nullptr) {
    return std::nullopt;
  }
  view.modes = view.menu->gameModeManager;
  view.ready = view.menu->readyStart;
  view.deadBoard = view.menu->gameOverPanelController;
  if (view.modes->endGameBtn != nullptr) view.endGameButton = &view.modes->endGameBtn->gameObject();
  return view;
}

}  // namespace vantrel
