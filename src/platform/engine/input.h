#pragma once

#include <memory>
#include <vector>

#include "platform/engine/gamepad_keys.h"
#include "platform/engine/pointer_events.h"
#include "platform/engine/vector.h"
#include "platform/media/window_event.h"

namespace vantrel {

class Engine;
class SceneObject;
class Behaviour;

// The one pointer (mouse, or the first touch delivered as the mouse) turned into events for
// scripts, once per frame. Queued window events are taken in order; moves within one frame
// are merged, so drags report once per frame with the movement since the previous frame.
//
// A press goes to the topmost thing under the pointer: interface elements (raycast-target
// images and labels of canvases) before world colliders. Events go to the enabled handlers
// of the nearest object, the hit one or an ancestor, that has any. A click is a release on
// the same object as the press with no drag in between. A press that moves dragThreshold pixels or
// more begins a drag on the drag handler found from the topmost enabled collider (or interface
// element) under the press position at that moment; the begin carries the movement of that frame.
// A press outside the window is dropped, as no window reports one; moves and releases
// outside it (a drag carried over the edge) count.
//
// An interface element takes only what was meant for it once it stood fully shown: a press
// on it while it (or a panel around it) is still scaled below its full size goes to nothing,
// and so does a press that continues a double click (or a longer run of quick clicks) whose
// first press did not land on it fully shown: the Back button of a screen that the first
// click opened under the pointer does not close it again.
//
// A game controller's events arrive as the keys its buttons stand for (GamepadKeys), with
// the repeats of a held direction on the game clock.
class Input {
 public:
  // Screen pixels; under 3 mm on a common desktop monitor.
  static constexpr float kDefaultDragThreshold = 10.0f;
  // A press this soon (game seconds) after the previous one, and this near it (canvas units),
  // continues the same run of clicks.
  static constexpr double kDoubleClickTime = 0.5;
  static constexpr float kDoubleClickDistance = 24.0f;

  explicit Input(Engine& engine) : engine_(engine) {}

  void Queue(const WindowEvent& event) { queue_.push_back(event); }
  // Events queued and not yet delivered.
  bool hasQueued() const { return !queue_.empty(); }
  // Delivers the queued events; the frame loop's input phase.
  void Deliver();
  // Lets go of handlers inside a subtree that is about to be freed.
  void Forget(const SceneObject& root);

  float dragThreshold = kDefaultDragThreshold;

  bool isPressed() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  // The pointer was let go during this frame's delivery (it is no longer pressed).
  bool releasedThisFrame() const { return released_; }
  // The press held now, or the one let go this frame, began on an interface element: a
  // button took it, so it is not aimed at the world behind.
  bool pressOnInterface() const { return pressOnInterface_; }
  Vector2 pointerPosition() const { return current_; }
  // The player pressed, moved the pointer or pressed a key during this frame's delivery.
  bool playerActedThisFrame() const { return acted_; }
  // Keys pressed during this frame's delivery, with any modifiers, or with exactly these.
  bool GetKeyDown(Key key) const;
  bool GetKeyDown(Key key, KeyModifiers modifiers) const;
  // The screen moved on the window by `shift` (in its own coordinates): the pointer, which
  // has not moved on the window, and its press are placed anew on the screen.
  void FollowScreen(Vector2 shift);
  bool quitRequested() const { return quit_; }
  // The game asks to end, as closing the window does; the loop ends after this frame.
  void RequestQuit() { quit_ = true; }
  // The game holds a quit asked this frame off until it has finished what must not be cut
  // short; it asks again itself.
  void WithdrawQuit() { quit_ = false; }
  // The controller's translation into keys (where the game says what A stands for).
  GamepadKeys& gamepad() { return gamepad_; }
  // When a held direction repeats next; infinity while none is held.
  double NextRepeatTime() const { return gamepad_.NextRepeatTime(); }
  bool hasFocus() const { return focus_; }

  // The object whose interface element or collider is topmost at a screen point.
  SceneObject* Raycast(Vector2 screen) const;
  // The topmost interface element at a screen point, or nullptr.
  SceneObject* RaycastInterface(Vector2 screen) const;

 private:
  // The hit object or its nearest ancestor with an enabled handler of the kind, or nullptr.
  template <class Handler>
  static SceneObject* FindTarget(SceneObject* hit);
  // Calls every enabled handler of the kind on the target (several scripts of one object
  // may each want the event, as a button and its highlighter do).
  template <class Handler, class Call>
  static void Send(SceneObject* target, Call&& call);

  void Press(Vector2 at);
  // Whether the interface element under a press takes it (see above).
  bool InterfaceTakes(const SceneObject& target, bool continuesRun) const;
  void Move();
  void Release();
  void UpdateHover();
  void PressKey(const GamepadKeys::Press& press);
  PointerEvent Event(Vector2 delta) const;

  Engine& engine_;
  std::vector<WindowEvent> queue_;
  struct KeyPress {
    Key key;
    KeyModifiers modifiers;
  };
  std::vector<KeyPress> keysDown_;
  GamepadKeys gamepad_;
  bool pressed_ = false;
  bool dragging_ = false;
  bool released_ = false;
  bool acted_ = false;
  bool pressOnInterface_ = false;
  bool quit_ = false;
  bool focus_ = true;
  Vector2 current_;
  Vector2 lastDelivered_;
  Vector2 pressPosition_;
  Vector2 lastHoverTest_;
  bool hoverTested_ = false;
  SceneObject* press_ = nullptr;
  // The run of quick clicks: when and where its latest press came, and what its first press
  // went to (none when it went to nothing).
  double lastPressTime_ = -1.0;
  Vector2 lastPressAt_;
  std::weak_ptr<const void> clickRunTarget_;
  SceneObject* drag_ = nullptr;
  SceneObject* hover_ = nullptr;
};

}  // namespace vantrel
