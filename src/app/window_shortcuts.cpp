#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "platform/engine/engine.h"
#include "platform/media/window.h"
#include "shell/menu_opener.h"

namespace vantrel {

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  if (focused_ && !input.hasFocus()) openWhenStill_ = true;
  focused_ = input.hasFocus();
  if (focused_) openWhenStill_ = false;
  if (window_ != nullptr &&
      (input.GetKeyDown(Key::F11) || input.GetKeyDown(Key::Return, {false, false, true}))) {
    window_->ToggleFullscreen();
  }
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  if (openWhenStill_ && !view->menu->menuToggles) {
    // Focus lost while the menu was closing: it opens again once it has closed.
    view->menu->OpenMenuWrapper();
    openWhenStill_ = false;
  }
}

}  // namespace vantrel
