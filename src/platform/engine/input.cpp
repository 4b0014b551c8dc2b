#include "platform/engine/input.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/renderers.h"

namespace vantrel {
namespace {

bool IsInside(const GameObject* object, const GameObject& root) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

bool TakesPointer(const GameObject& object) {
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
void RaycastCanvas(GameObject& object, Vector2 canvasPoint, GameObject*& hit) {
  if (!object.activeInHierarchy()) return;
  if (TakesPointer(object) && PlaceOnCanvas(object).rect.Contains(canvasPoint)) hit = &object;
  for (const auto& child : object.children()) RaycastCanvas(*child, canvasPoint, hit);
}

}  // namespace

template <class Handler>
Input::Found<Handler> Input::FindHandler(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(component.get());
      auto* handler = dynamic_cast<Handler*>(component.get());
      if (behaviour != nullptr && handler != nullptr && behaviour->isActiveAndEnabled()) {
        return {behaviour, handler};
      }
    }
  }
  return {};
}

template <class Handler>
bool Input::Usable(const Found<Handler>& found) {
  return found.handler != nullptr && found.behaviour->isActiveAndEnabled();
}

GameObject* Input::Raycast(Vector2 screen) const {
  const float k = engine_.screen().canvasScale();
  if (k > 0.0f) {
    GameObject* hit = nullptr;
    const Vector2 canvasPoint{screen.x / k, screen.y / k};
    const auto& scenes = engine_.scenes().scenes();
    // Later canvases draw over earlier ones, so the last hit wins.
    for (const auto& scene : scenes) {
      for (const auto& root : scene->roots()) {
        const auto* canvas = root->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->enabled()) RaycastCanvas(*root, canvasPoint, hit);
      }
    }
    if (hit != nullptr) return hit;
  }
  std::vector<Camera*> cameras = engine_.ActiveCameras();
  // The camera drawn last is on top; it shows, and so hits, its own scene only.
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    if (!(*it)->pixelRect().Contains(screen)) continue;
    const Vector3 world = (*it)->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    BoxCollider2D* collider = OverlapPoint((*it)->gameObject().scene(), world.xy());
    return collider != nullptr ? &collider->gameObject() : nullptr;
  }
  return nullptr;
}

bool Input::GetKeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

PointerEventData Input::Event(Vector2 delta) const { return {current_, delta, pressPosition_}; }

void Input::Deliver() {
  keysDown_.clear();
  std::vector<WindowEvent> events;
  events.swap(queue_);
  const Screen& screen = engine_.screen();
  for (const WindowEvent& e : events) {
    switch (e.type) {
      case WindowEvent::Type::PointerDown:
        if (!pressed_) {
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
        Move();
        Release();
        break;
      case WindowEvent::Type::FocusLost:
        focus_ = false;
        // A press whose release will never arrive ends here, so no drag hangs.
        if (pressed_) Release();
        break;
      case WindowEvent::Type::FocusGained:
        focus_ = true;
        break;
      case WindowEvent::Type::KeyDown:
        keysDown_.push_back(e.key);
        break;
      case WindowEvent::Type::Quit:
        quit_ = true;
        break;
      case WindowEvent::Type::Resized:
        break;
    }
  }
  Move();
  UpdateHover();
}

void Input::Press(Vector2 at) {
  pressed_ = true;
  dragging_ = false;
  current_ = at;
  lastDelivered_ = at;
  pressPosition_ = at;
  press_ = FindHandler<ClickHandler>(Raycast(at));
  drag_ = {};
  if (Usable(press_)) press_.handler->OnPointerDown(Event({}));
}

void Input::Move() {
  if (!pressed_ || current_ == lastDelivered_) return;
  const Vector2 delta = current_ - lastDelivered_;
  lastDelivered_ = current_;
  if (!dragging_) {
    if ((current_ - pressPosition_).Length() < dragThreshold) return;
    dragging_ = true;
    drag_ = FindHandler<DragHandler>(Raycast(pressPosition_));
    if (Usable(drag_)) drag_.handler->OnDragBegin(Event(delta));
    return;
  }
  if (Usable(drag_)) drag_.handler->OnDrag(Event(delta));
}

void Input::Release() {
  const Vector2 none{};
  if (dragging_) {
    if (Usable(drag_)) drag_.handler->OnDragEnd(Event(none));
  } else if (Usable(press_)) {
    const Found<ClickHandler> under = FindHandler<ClickHandler>(Raycast(current_));
    if (under.handler == press_.handler) press_.handler->OnClick(Event(none));
  }
  if (Usable(press_)) press_.handler->OnPointerUp(Event(none));
  pressed_ = false;
  dragging_ = false;
  press_ = {};
  drag_ = {};
}

void Input::UpdateHover() {
  const Found<PointerHoverHandler> now = FindHandler<PointerHoverHandler>(Raycast(current_));
  if (now.handler == hover_.handler) return;
  const Found<PointerHoverHandler> old = hover_;
  hover_ = now;
  if (Usable(old)) old.handler->OnPointerExit(Event({}));
  if (Usable(now)) now.handler->OnPointerEnter(Event({}));
}

void Input::Forget(const GameObject& root) {
  if (press_ && IsInside(&press_.behaviour->gameObject(), root)) press_ = {};
  if (drag_ && IsInside(&drag_.behaviour->gameObject(), root)) drag_ = {};
  if (hover_ && IsInside(&hover_.behaviour->gameObject(), root)) hover_ = {};
}

}  // namespace vantrel
