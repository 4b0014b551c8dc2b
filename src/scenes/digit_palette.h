#pragma once

#include <array>
#include <memory>

#include "platform/engine/renderers.h"

namespace vantrel {

// The looks of the ten digits. Every digit is drawn in the same white face, so the number
// itself always reads; the colours of its thick outline and its shadow tell the digits apart
// at a glance. The outline colours follow a palette chosen to stay distinct under the common
// kinds of colour blindness, and neighbours in a sequence (3, 4, 5) never share a hue
// family, nor a lightness.
std::array<std::shared_ptr<FontMaterial>, 10> MakeDigitMaterials();

// The material the tile labels are made with: the digits' face and widths, no colours of its
// own in outline and shadow (each label takes its digit's).
std::shared_ptr<FontMaterial> MakeTileLabelMaterial();

}  // namespace vantrel
