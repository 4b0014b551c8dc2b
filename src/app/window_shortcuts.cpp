#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/media/window.h"
#include "shell/menu_opener.h"

namespace vantrel {

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  focused_ = input.hasFocus();
  if (focused_) pausedGame_.reset();
  if (window_ != nullptr &&
      (input.GetKeyDown(Key::F11) || input.GetKeyDown(Key::Return, {false, false, true}))) {
    window_->ToggleFullscreen();
  }
  if (focused_) return;
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  MenuOpener& menu = *view->menu;
  const std::shared_ptr<const void> game = menu.gameObject().lifetime().lock();
  if (game == pausedGame_.lock()) return;
  // A menu on the move (closing as the focus went) opens again once it stands still.
  if (menu.menuToggles) return;
  menu.OpenMenuWrapper();
  pausedGame_ = game;
}

}  // namespace vantrel
