/*
 * Lays out interface objects by recursing from an object up to its root, which must carry a
 * Canvas, and composing frames on the way back down. FrameOf does this work, and rect,
 * SetSizeWithCurrentAnchors and PlaceOnCanvas read its result. Canvas fits its reference layout
 * into a screen area, and PlaceOnCanvas uses that fit to turn canvas units into pixels. Nothing is
 * cached, so changed anchors, offsets or scales count at the next call.
 */
#include "platform/engine/ui_rect.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"

namespace vantrel {
namespace {

// The placement before the object's own scale is applied to its rectangle: origin is the
// pivot in canvas units, scale the product of the ancestors' scales and its own, and local
// the unscaled rectangle relative to the pivot.
struct Frame {
  bool onCanvas = false;
  Vector2 origin;
  Vector2 scale{1.0f, 1.0f};
  Rect local;
  float rotation = 0.0f;
};

Frame FrameOf(const SceneObject& object) {
  const Transform& t = object.transform();
  if (object.parent() == nullptr) {
    const auto* canvas = object.GetComponent<Canvas>();
    // A default Frame has onCanvas false, and each descendant passes that on.
    if (canvas == nullptr) return {};
    const float w = canvas->referenceSize.x;
    const float h = canvas->referenceSize.y;
    // The canvas pivot is its centre: a 1080 x 1920 layout has its origin at (540, 960) and a
    // local rectangle starting at (-540, -960). The root's own position, scale and rotation are
    // not used.
    return {true, {w * 0.5f, h * 0.5f}, {1.0f, 1.0f}, {-w * 0.5f, -h * 0.5f, w, h}, 0.0f};
  }
  const Frame parent = FrameOf(*object.parent());
  if (!parent.onCanvas) return {};
  Vector2 pivotInParent;
  Rect local;
  if (const auto* rt = object.GetComponent<UiRect>()) {
    const Rect& p = parent.local;
    // Anchors are measured in the parent's rectangle, relative to the parent's pivot. With a
    // parent from -540 to 540, anchors 0 and 1 and size.x -40, the width is 1080 - 40 = 1040; a
    // centred pivot puts the left edge at -520.
    const Vector2 aMin{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
    const Vector2 aMax{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
    pivotInParent = Vector2{aMin.x + (aMax.x - aMin.x) * rt->pivot.x,
                            aMin.y + (aMax.y - aMin.y) * rt->pivot.y} +
                    rt->offset;
    const Vector2 size = (aMax - aMin) + rt->size;
    local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  } else {
    pivotInParent = t.localPosition().xy();
    local = parent.local;
  }
  Frame out;
  out.onCanvas = true;
  // The parent's scale moves this pivot but the object's own does not: under a parent at (540,
  // 960) with scale 2, a pivot at (10, 0) lands at (560, 960).
  out.origin = parent.origin + parent.scale * pivotInParent;
  out.scale = parent.scale * Vector2{t.localScale().x, t.localScale().y};
  out.local = local;
  out.rotation = parent.rotation + t.localEulerAngles().z;
  return out;
}

// The screen area the canvas is fitted into.
Rect CanvasArea(const Canvas& canvas) {
  // An explicit area wins over the camera, and the camera over the whole screen.
  if (canvas.screenArea) return *canvas.screenArea;
  if (canvas.worldCamera != nullptr) return canvas.worldCamera->pixelRect();
  const Screen& screen = canvas.engine().screen();
  return {0.0f, 0.0f, screen.width(), screen.height()};
}

}  // namespace

float Canvas::pixelsPerUnit() const {
  const Rect area = CanvasArea(*this);
  if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f) return 0.0f;
  // The smaller ratio keeps the whole layout visible. A 1920 x 1080 area with a 1080 x 1920 layout
  // gives min(1.78, 0.5625) = 0.5625, and screenOrigin then centres the 607.5 pixel width at x
  // 656.25.
  return std::max(0.0f, std::min(area.width / referenceSize.x, area.height / referenceSize.y));
}

Vector2 Canvas::screenOrigin() const {
  const Rect area = CanvasArea(*this);
  const float k = pixelsPerUnit();
  return {area.x + (area.width - referenceSize.x * k) * 0.5f,
          area.y + (area.height - referenceSize.y * k) * 0.5f};
}

std::vector<const Canvas*> CanvasesInDrawOrder(const SceneManager& scenes) {
  std::vector<const Canvas*> canvases;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) {
      const auto* canvas = root->GetComponent<Canvas>();
      if (canvas != nullptr && canvas->enabled()) canvases.push_back(canvas);
    }
  }
  // A stable sort keeps the scene and root order among canvases with equal sortingOrder.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

Vector2 UiRect::offsetMin() const { return offset - size * pivot; }

Vector2 UiRect::offsetMax() const { return offset + size * (Vector2{1.0f, 1.0f} - pivot); }

void UiRect::SetOffsetMin(Vector2 value) {
  // The opposite corner is read before size changes, since it is derived from size and offset.
  // From offset 0, size 100 and pivot 0.5, setting the minimum to -70 gives size 120 and offset
  // -10, and the maximum stays 50.
  const Vector2 max = offsetMax();
  size = max - value;
  offset = value + size * pivot;
}

void UiRect::SetOffsetMax(Vector2 value) {
  const Vector2 min = offsetMin();
  size = value - min;
  offset = min + size * pivot;
}

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float length) {
  const SceneObject* parent = sceneObject().parent();
  const Rect parentRect = parent != nullptr ? FrameOf(*parent).local : Rect{};
  if (axis == Axis::Horizontal) {
    // The anchors' span already supplies part of the length: 1000 under a parent 1080 wide with
    // anchors 0 and 1 stores -80. Without a parent on a canvas the span is 0 and the length is
    // stored as it is.
    size.x = length - (anchorMax.x - anchorMin.x) * parentRect.width;
  } else {
    size.y = length - (anchorMax.y - anchorMin.y) * parentRect.height;
  }
}

Rect UiRect::rect() const {
  const Frame f = FrameOf(sceneObject());
  if (f.onCanvas) return f.local;
  // Off a canvas there is no parent rectangle to span, so size alone gives the extent.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

CanvasPlacement PlaceOnCanvas(const SceneObject& object) {
  const Frame f = FrameOf(object);
  if (!f.onCanvas) return {};
  CanvasPlacement out;
  out.onCanvas = true;
  out.pivot = f.origin;
  out.scale = f.scale;
  out.rotation = f.rotation;
  out.rect = {f.origin.x + f.local.x * f.scale.x, f.origin.y + f.local.y * f.scale.y,
              f.local.width * f.scale.x, f.local.height * f.scale.y};
  const SceneObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  // The dereference relies on FrameOf reporting onCanvas solely when the root has a Canvas.
  const Canvas& canvas = *root->GetComponent<Canvas>();
  const float k = canvas.pixelsPerUnit();
  const Vector2 origin = canvas.screenOrigin();
  out.pixelsPerUnit = k;
  out.screenRect = {origin.x + out.rect.x * k, origin.y + out.rect.y * k, out.rect.width * k,
                    out.rect.height * k};
  return out;
}

}  // namespace vantrel
