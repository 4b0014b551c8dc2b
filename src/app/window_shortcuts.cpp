#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "platform/engine/engine.h"
#include "shell/menu_opener.h"

namespace vantrel {

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  if (focused_ && !input.hasFocus()) openWhenStill_ = true;
  focused_ = input.hasFocus();
  if (focused_) openWhenStill_ = false;
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  if (input.GetKeyDown(Key::Escape)) {
    view->menu->ToggleMenuWrapper();
  } else if (openWhenStill_ && !view->menu->menuToggles) {
    // Focus lost while the menu was closing: it opens again once it has closed.
    view->menu->OpenMenuWrapper();
    openWhenStill_ = false;
  }
}

}  // namespace vantrel
