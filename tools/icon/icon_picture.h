#pragma once

#include "platform/media/render_backend.h"

namespace vantrel {

// The game's icon: four board tiles on the game's dark ground, reading 1-2-3-4 round the
// square, a rising sequence that turns corners as the board's do.
//
// Drawn over the whole output of the backend. `withDigits` false gives the small sizes: the
// tiles take their digit's colour instead, as a digit a few pixels high would not read.
void DrawIconPicture(RenderBackend& backend, bool withDigits);

// White where the icon is, black where it is transparent; drawn the same way as the picture so
// that the two agree pixel for pixel.
void DrawIconCoverage(RenderBackend& backend);

}  // namespace vantrel
