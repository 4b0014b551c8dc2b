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
  if (input.GetKeyDown(Key::Escape)) {
    view->menu->ToggleMenuWrapper();
  } else if (lostFocus) {
    view->menu->OpenMenuWrapper();
  }
}

}  // namespace vantrel
