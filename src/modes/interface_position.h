#pragma once

#include "platform/engine/vector.h"
#include "platform/routines/easing.h"
#include "platform/routines/tween.h"

namespace vantrel {

class SceneObject;

// Horizontal positions of interface objects as the menus slide them. On a canvas, an
// object's local x is its pivot's x relative to its parent's pivot (canvas units before the
// parent's scale), and its world x is its pivot's x relative to the centre of the screen
// (canvas units), so world x 0 centres it. Objects outside canvases use their transform.

float LocalX(const SceneObject& object);
void SetLocalX(SceneObject& object, float x);
float WorldX(const SceneObject& object);
void SetWorldX(SceneObject& object, float x);
// The world x that puts the whole of the object's rectangle just beyond the window's left or
// right edge, as the window and the object's canvas stand now: wherever the canvas lies in
// the window (the portrait column, or beside the board), a slide from there starts unseen.
enum class WindowEdge { Left, Right };
float WorldXBeyond(const SceneObject& object, WindowEdge edge);
// The width of the object's own rectangle (its parent's when it has none of its own).
float RectWidth(const SceneObject& object);

// Tweens of those positions, linked to the object's lifetime; each starts from the position
// the object has when the tween starts.
TweenHandle TweenLocalXOf(SceneObject& object, float target, double duration, Ease ease);
TweenHandle TweenWorldXOf(SceneObject& object, float target, double duration, Ease ease);

}  // namespace vantrel
