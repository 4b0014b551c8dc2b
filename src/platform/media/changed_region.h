#pragma once

#include <vector>

#include "platform/media/draw_call.h"
#include "platform/media/render_backend.h"

namespace vantrel {

// Where a new frame's picture may differ from the one on screen, as a few rectangles of whole
// pixels inside the output: outside them both lists draw every pixel the same. Calls are
// matched in order; what either list draws unmatched is changed. A picture (texture or text)
// may be scaled as it is copied, and a scaled copy cut by a clip samples its source a little
// differently, so a rectangle that reaches into one of the new frame's pictures takes all of
// it, unless the backend says a clip cuts it exactly. Empty: nothing changed. `measure` measures
// texts.
std::vector<RectF> ChangedRegion(const DrawList& shown, const DrawList& next, OutputSize output,
                                 RenderBackend& measure);

// Where a call may draw, whole pixels, before its clip.
RectF DrawnBounds(const DrawList& list, const DrawCall& call, RenderBackend& measure);

}  // namespace vantrel
