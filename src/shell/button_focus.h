#pragma once

#include <string>
#include <vector>

#include "board/key_focus.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/media/window_event.h"

namespace vantrel {

class Button;
class SceneObject;

// Keyboard focus over the buttons a pointer could press now, in reading order (top to
// bottom, then left to right), in whatever scene shows them: Tab and Shift+Tab move it,
// and so do the arrows when the board does not take them; Return presses the focused
// button as a click would. A frame drawn around the focused button shows where it is,
// until the pointer moves: then the focus goes.
// It also tells a game controller what its A button stands for (ConfirmKey).
class ButtonFocus : public Script, public KeyFocus {
 public:
  static constexpr const char* kFrameName = "FocusFrame";

  void OnCreate() override;

  // Scene data. The first focus goes to the first of these names that can take it (the
  // safe way on, where a habitual Return does no harm), else to the button nearest the
  // middle of the screen.
  std::vector<std::string> firstFocusNames;
  // Buttons that take the focus only while no game board is shown (a press on them in a
  // game would leave it).
  std::vector<std::string> outOfGameNames;

  void OnFrame() override;
  // It follows keys and the buttons' animations, which bring their own frames.
  bool WantsFrames() const override { return false; }

  // The buttons that can take the focus now.
  std::vector<Button*> Candidates() const;
  // The focus one button further (step +1) or back (-1), wrapping; when nothing had it,
  // onto the button nearest the middle of the screen, where a panel stands.
  void Move(int step);
  void Clear() override;
  // Presses the focused button; false when none has the focus.
  bool PressFocused();
  // The focused button's object name, or empty.
  std::string FocusedName() const;
  // What a controller's A stands for now: Return where Return does something (a picked
  // line shifted off its cells, the Bomb's aim, a focused button), else Space, which picks
  // the row, then the column, then lets go, as the keyboard's Space does.
  Key ConfirmKey() const;

 private:
  int NearestTheMiddle(const std::vector<Button*>& buttons) const;
  // The focused button if it can still take the focus.
  Button* FindFocused() const;
  // The same, dropping the focus when it cannot.
  Button* Focused();
  // The frame stands around the button (none when null): any other is taken away.
  void ShowFrame(Button* button);
  int FirstFocus(const std::vector<Button*>& buttons) const;

  // Held by its object and name, looked up again each time: its scene may have gone.
  SceneObject* focusedObject_ = nullptr;
  // The button the frame was last put around; compared, never followed.
  SceneObject* frameOwner_ = nullptr;
  // Where the pointer was at the last frame.
  Vector2 pointer_;
};

}  // namespace vantrel
