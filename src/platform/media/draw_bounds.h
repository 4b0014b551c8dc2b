#pragma once

#include "platform/media/render_backend.h"

namespace vantrel {

// What `r` covers when turned by `degrees` about `pivot`, or a little more.
RectF TurnedBounds(const RectF& r, float degrees, PointF pivot);

// Exactly what `r` covers when turned by `degrees` (clockwise on screen) about `pivot`.
RectF RotatedBounds(const RectF& r, float degrees, PointF pivot);

// Where the lines of a text that does not wrap can draw: as large as the backend measures
// them (outline included), placed in the box by the alignment, with the underlay's copy,
// and a margin for glyphs that reach past their advance.
RectF TextBounds(const RectF& box, SizeF text, const TextStyle& style, float margin);

RectF Intersection(const RectF& a, const RectF& b);

}  // namespace vantrel
