#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "modes/game_mode_manager.h"
#include "modes/objective_tracker.h"
#include "platform/engine/engine.h"
#include "shell/menu_opener.h"

namespace vantrel {

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  const bool lostFocus = focused_ && !input.hasFocus();
  focused_ = input.hasFocus();
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  // Once the game is over the menu stays over the final score: its button has gone with
  // the finale, and Esc must not bring back a board that can still be played.
  const ObjectiveTracker* tracker = view->modes->tracker;
  const bool over = tracker != nullptr && tracker->gameOver;
  if (input.GetKeyDown(Key::Escape)) {
    if (!over) view->menu->ToggleMenuWrapper();
  } else if (lostFocus) {
    view->menu->OpenMenuWrapper();
  }
}

}  // namespace vantrel
