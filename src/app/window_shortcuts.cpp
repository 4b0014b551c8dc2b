#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "platform/engine/engine.h"
#include "shell/menu_opener.h"

namespace vantrel {

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  const bool lostFocus = focused_ && !input.hasFocus();
  focused_ = input.hasFocus();
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  // After the finale the menu stays over the final score: its button has gone with the
  // finale, and Esc must not bring back a board that can still be played.
  if (input.GetKeyDown(Key::Escape)) {
    if (!view->menu->finaleDone) view->menu->ToggleMenuWrapper();
  } else if (lostFocus) {
    view->menu->OpenMenuWrapper();
  }
}

}  // namespace vantrel
