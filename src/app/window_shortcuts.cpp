#include "app/window_shortcuts.h"

#include "app/game_watch.h"
#include "board/cascade_player.h"
#include "modes/game_mode_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/media/window.h"
#include "shell/menu_opener.h"

namespace vantrel {
namespace {

// As the in-game menu's Main Menu leaves a game: one that has not ended counts as given up,
// with no payout; an ended one has been reported already.
void LeaveRunningGame(const GameSceneView& view) {
  if (view.modes == nullptr || TrackerGameOver(view.modes) || view.modes->playerGaveUp) return;
  view.modes->playerGaveUp = true;
  view.menu->FireGameOverAnalyticsEvent();
}

// An ending has begun and its finale waits for the cascade.
bool EndingHeld(const GameSceneView& view) {
  return view.modes != nullptr && TrackerGameOver(view.modes) && !view.menu->finaleDone;
}

// Long enough for any cascade run out unseen to reach its finale; a quit is never lost.
constexpr int kMostHeldFrames = 600;

}  // namespace

void WindowShortcuts::Quit(Engine& engine) {
  Input& input = engine.input();
  const auto view = FindGameScene(engine.scenes());
  if (view && EndingHeld(*view) && heldFrames_ < kMostHeldFrames) {
    // The score is reported and the credits paid before the program ends.
    if (!quitting_ && view->cascade != nullptr) view->cascade->FinishCascadeUnseen();
    quitting_ = true;
    ++heldFrames_;
    input.WithdrawQuit();
    return;
  }
  if (view) LeaveRunningGame(*view);
  quitting_ = false;
  heldFrames_ = 0;
  input.RequestQuit();
}

void WindowShortcuts::AfterFrame(Engine& engine) {
  const Input& input = engine.input();
  focused_ = input.hasFocus();
  if (focused_) pausedGame_.reset();
  if (window_ != nullptr &&
      (input.GetKeyDown(Key::F11) || input.GetKeyDown(Key::Return, {false, false, true}))) {
    window_->ToggleFullscreen();
  }
  // Ctrl+Q and closing the window leave alike.
  if (input.GetKeyDown(Key::Q, {false, true, false}) || input.quitRequested() || quitting_) {
    Quit(engine);
    return;
  }
  if (focused_) return;
  const auto view = FindGameScene(engine.scenes());
  if (!view) return;
  MenuOpener& menu = *view->menu;
  const std::shared_ptr<const void> game = menu.sceneObject().lifetime().lock();
  if (game == pausedGame_.lock()) return;
  // A menu on the move (closing as the focus went) opens again once it stands still.
  if (menu.menuToggles) return;
  menu.OpenMenuWrapper();
  pausedGame_ = game;
}

}  // namespace vantrel
