/*
 * Turns one frame's queued window events into calls on pointer handlers and a list of pressed
 * keys. Deliver drives it: it walks the queue, with Press, Move and Release keeping the state of a
 * single press, then reports merged movement and refreshes the hover. For each pointer event a
 * raycast finds the object under a point, FindTarget climbs from it to an object with a live
 * handler, and Send calls the handlers there. The targets stay in raw pointers between frames, so
 * Forget has to run before a subtree holding one is freed.
 */
#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// The root counts as inside itself, and a null object is inside nothing, so Forget can pass its
// pointers unchecked.
bool IsInside(const SceneObject* object, const SceneObject& root) {
  for (const SceneObject* o = object; o != nullptr; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

bool TakesPointer(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      if (image->enabled() && image->raycastTarget) return true;
    } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
      if (label->enabled() && label->raycastTarget) return true;
    }
  }
  return false;
}

// The last (topmost) interface element containing the point, in draw order.
void RaycastCanvas(SceneObject& object, Vector2 screen, SceneObject*& hit) {
  // An inactive object ends the descent, which hides its whole subtree from the pointer.
  if (!object.ActiveInTree()) return;
  // Children are visited even when the point misses their parent, so a child sticking out of its
  // parent's rectangle can still be hit. A later hit overwrites an earlier one.
  if (TakesPointer(object) && PlaceOnCanvas(object).screenRect.Contains(screen)) hit = &object;
  for (const auto& child : object.children()) RaycastCanvas(*child, screen, hit);
}

bool IsInsideOutput(OutputSize output, const WindowEvent& e) {
  // The far edges are excluded: at a width of 800, x = 799.5 is inside and x = 800 is not.
  return e.x >= 0.0f && e.y >= 0.0f && e.x < static_cast<float>(output.width) &&
         e.y < static_cast<float>(output.height);
}

}  // namespace

template <class Handler>
SceneObject* Input::FindTarget(SceneObject* hit) {
  for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      // The handler must be a Behaviour as well. One that is disabled does not stop the climb, so
      // an ancestor's handler can take the event instead.
      if (behaviour != nullptr && dynamic_cast<Handler*>(component.get()) != nullptr &&
          behaviour->isActiveAndEnabled()) {
        return o;
      }
    }
  }
  return nullptr;
}

template <class Handler, class Call>
void Input::Send(SceneObject* target, Call&& call) {
  if (target == nullptr) return;
  // A handler may add components; index so none is skipped or read after a move.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    Component* component = target->components()[i].get();
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    auto* handler = dynamic_cast<Handler*>(component);
    // Tested anew just before each call, so a handler that disables a later one on the same object
    // keeps the event from it.
    if (behaviour != nullptr && handler != nullptr && behaviour->isActiveAndEnabled()) {
      call(*handler);
    }
  }
}

SceneObject* Input::RaycastInterface(Vector2 screen) const {
  SceneObject* hit = nullptr;
  // Later canvases draw over earlier ones, so the last hit wins.
  for (const Canvas* canvas : CanvasesInDrawOrder(engine_.scenes())) {
    RaycastCanvas(canvas->sceneObject(), screen, hit);
  }
  return hit;
}

SceneObject* Input::Raycast(Vector2 screen) const {
  if (SceneObject* hit = RaycastInterface(screen)) return hit;
  std::vector<Camera*> cameras = engine_.ActiveCameras();
  // The camera drawn last is on top; it shows, and so hits, its own scene only.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    // The first camera from the top whose rectangle holds the point decides alone: if it finds no
    // collider, the cameras below it are not asked.
    if (!(*it)->pixelRect().Contains(screen)) continue;
    const Vector3 world = (*it)->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    BoxCollider* collider = OverlapPoint((*it)->sceneObject().scene(), world.xy());
    return collider != nullptr ? &collider->sceneObject() : nullptr;
  }
  return nullptr;
}

bool Input::GetKeyDown(Key key) const {
  return std::any_of(keysDown_.begin(), keysDown_.end(),
                     [key](const KeyPress& press) { return press.key == key; });
}

bool Input::GetKeyDown(Key key, KeyModifiers modifiers) const {
  return std::any_of(keysDown_.begin(), keysDown_.end(), [&](const KeyPress& press) {
    return press.key == key && press.modifiers == modifiers;
  });
}

// Reads current_ and pressPosition_ as they stand, so callers update those first.
PointerEvent Input::Event(Vector2 delta) const { return {current_, delta, pressPosition_}; }

namespace {

bool IsPlayerInput(WindowEvent::Type type) {
  switch (type) {
    case WindowEvent::Type::PointerDown:
    case WindowEvent::Type::PointerMove:
    case WindowEvent::Type::PointerUp:
    case WindowEvent::Type::PointerHover:
    case WindowEvent::Type::KeyDown:
    case WindowEvent::Type::PadButtonDown:
    case WindowEvent::Type::PadButtonUp:
    case WindowEvent::Type::PadAxisMotion:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Input::Deliver() {
  keysDown_.clear();
  released_ = false;
  acted_ = false;
  std::vector<WindowEvent> events;
  // Handlers may queue events while these are delivered; the swap leaves those for the next
  // Deliver and keeps this loop's vector unchanged.
  events.swap(queue_);
  const Screen& screen = engine_.screen();
  for (const WindowEvent& e : events) {
    acted_ = acted_ || IsPlayerInput(e.type);
    switch (e.type) {
      case WindowEvent::Type::PointerDown:
        if (!pressed_ && IsInsideOutput(screen.output(), e)) {
          Move();
          Press(screen.FromOutput(e.x, e.y));
        }
        break;
      case WindowEvent::Type::PointerMove:
      case WindowEvent::Type::PointerHover:
        current_ = screen.FromOutput(e.x, e.y);
        break;
      case WindowEvent::Type::PointerUp:
        current_ = screen.FromOutput(e.x, e.y);
        // Movement up to the release is delivered first, so a quick flick is a drag and not a
        // click: pressed at x = 100 and let go at x = 120 within one frame, it passes the default
        // threshold of 10.
        Move();
        Release();
        break;
      case WindowEvent::Type::FocusLost:
        focus_ = false;
        // A press whose release will never arrive ends here, so no drag hangs, and no held
        // direction of a controller repeats on.
        if (pressed_) Release();
        gamepad_.LetGoOfAll();
        break;
      case WindowEvent::Type::FocusGained:
        focus_ = true;
        break;
      case WindowEvent::Type::KeyDown:
        keysDown_.push_back({e.key, e.modifiers});
        break;
      case WindowEvent::Type::PadButtonDown:
      case WindowEvent::Type::PadButtonUp:
      case WindowEvent::Type::PadAxisMotion:
      case WindowEvent::Type::PadRemoved:
        if (const auto press = gamepad_.Take(e, engine_.time())) PressKey(*press);
        break;
      case WindowEvent::Type::Quit:
        quit_ = true;
        break;
      case WindowEvent::Type::Resized:
      case WindowEvent::Type::Exposed:
        engine_.drawPass().RequestRedraw();
        break;
    }
  }
  if (const auto repeat = gamepad_.Repeat(engine_.time())) {
    PressKey(*repeat);
    acted_ = true;
  }
  // Move events only set current_, so this one call reports their sum: during a drag, moves from x
  // = 100 to 103, 107 and 112 give one OnDrag with a delta of 12.
  Move();
  // What lies under a pointer that stayed put is asked again only when something takes it
  // from there; a raycast every frame would cost the whole tree at rest.
  const bool hoverLost = hover_ != nullptr && !hover_->ActiveInTree();
  // Any event, even a key press, forces a new test, as does the first Deliver.
  if (hoverTested_ && events.empty() && !hoverLost && current_ == lastHoverTest_) return;
  hoverTested_ = true;
  lastHoverTest_ = current_;
  UpdateHover();
}

void Input::PressKey(const GamepadKeys::Press& press) {
  keysDown_.push_back({press.key, press.modifiers});
}

void Input::Press(Vector2 at) {
  pressed_ = true;
  dragging_ = false;
  current_ = at;
  lastDelivered_ = at;
  pressPosition_ = at;
  // Stays true even if press_ is cleared below, so a press the interface refuses is still not
  // aimed at the world.
  pressOnInterface_ = RaycastInterface(at) != nullptr;
  press_ = FindTarget<ClickHandler>(Raycast(at));
  const double now = engine_.time();
  // Each press is measured against the one before it, not the first: presses at 1.0, 1.4 and 1.8
  // seconds in one place form a single run. The starting time of -1 keeps the very first press
  // from continuing anything.
  const bool continuesRun =
      lastPressTime_ >= 0.0 && now - lastPressTime_ <= kDoubleClickTime &&
      (at - lastPressAt_).Length() <= kDoubleClickDistance * engine_.screen().canvasScale();
  lastPressTime_ = now;
  lastPressAt_ = at;
  if (pressOnInterface_ && press_ != nullptr && !InterfaceTakes(*press_, continuesRun)) {
    press_ = nullptr;
  }
  // Set after the refusal above, so a run whose first press was refused has no target, and its
  // later presses on the interface are refused too.
  if (!continuesRun) {
    clickRunTarget_ = press_ != nullptr ? press_->lifetime() : std::weak_ptr<const void>{};
  }
  drag_ = nullptr;
  const PointerEvent e = Event({});
  Send<ClickHandler>(press_, [&](ClickHandler& h) { h.OnPointerDown(e); });
}

namespace {

// Shown at its full size: nothing on its way to the root is scaled below it.
bool FullyShown(const SceneObject& object) {
  constexpr float kFull = 0.999f;
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    const Vector3 scale = o->transform().localScale();
    // Each level is tested by itself, not the product: a child at 0.5 under a parent at 2 is not
    // fully shown. The margin lets a scale of 0.9995 pass.
    if (scale.x < kFull || scale.y < kFull) return false;
  }
  return true;
}

}  // namespace

bool Input::InterfaceTakes(const SceneObject& target, bool continuesRun) const {
  if (!FullyShown(target)) return false;
  if (!continuesRun) return true;
  const auto first = clickRunTarget_.lock();
  // The null test matters: without it, a first target that is gone could match another expired
  // lifetime.
  return first != nullptr && first == target.lifetime().lock();
}

// Shifting all four points alike keeps their differences, so no drag or delta arises from it.
// lastHoverTest_ stays behind, which makes the next Deliver test the hover again.
void Input::FollowScreen(Vector2 shift) {
  current_ = current_ + shift;
  lastDelivered_ = lastDelivered_ + shift;
  pressPosition_ = pressPosition_ + shift;
  lastPressAt_ = lastPressAt_ + shift;
}

void Input::Move() {
  if (!pressed_ || current_ == lastDelivered_) return;
  const PointerEvent e = Event(current_ - lastDelivered_);
  // Advances even below the threshold, so the begin event carries just the last step: from a press
  // at x = 100, moves to 106 and then 112 in separate frames begin a drag with a delta of 6.
  lastDelivered_ = current_;
  if (!dragging_) {
    if ((current_ - pressPosition_).Length() < dragThreshold) return;
    dragging_ = true;
    // Searched from where the press began, since the pointer may already have left a small
    // handler. If none is found, dragging_ stays true and the release still makes no click.
    drag_ = FindTarget<DragHandler>(Raycast(pressPosition_));
    Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnDragBegin(e); });
    return;
  }
  Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnDrag(e); });
}

void Input::Release() {
  const PointerEvent e = Event({});
  if (dragging_) {
    Send<DragHandler>(drag_, [&](DragHandler& h) { h.OnDragEnd(e); });
  } else if (press_ != nullptr && FindTarget<ClickHandler>(Raycast(current_)) == press_) {
    Send<ClickHandler>(press_, [&](ClickHandler& h) { h.OnClick(e); });
  }
  // press_ is read again here: if a handler above led to Forget clearing it, nothing is sent. The
  // state is reset after the calls, so handlers still see isPressed() as true.
  Send<ClickHandler>(press_, [&](ClickHandler& h) { h.OnPointerUp(e); });
  pressed_ = false;
  released_ = true;
  dragging_ = false;
  press_ = nullptr;
  drag_ = nullptr;
}

void Input::UpdateHover() {
  SceneObject* now = FindTarget<PointerHoverHandler>(Raycast(current_));
  // Moving between children of one handler object finds the same target and sends nothing.
  if (now == hover_) return;
  SceneObject* old = hover_;
  hover_ = now;
  const PointerEvent e = Event({});
  Send<PointerHoverHandler>(old, [&](PointerHoverHandler& h) { h.OnPointerExit(e); });
  Send<PointerHoverHandler>(now, [&](PointerHoverHandler& h) { h.OnPointerEnter(e); });
}

// Leaves pressed_ and dragging_ alone: the press goes on without a target, which Send accepts as
// null.
void Input::Forget(const SceneObject& root) {
  if (IsInside(press_, root)) press_ = nullptr;
  if (IsInside(drag_, root)) drag_ = nullptr;
  if (IsInside(hover_, root)) hover_ = nullptr;
}

}  // namespace vantrel
