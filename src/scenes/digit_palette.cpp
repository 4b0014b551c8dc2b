#include "scenes/digit_palette.h"

namespace vantrel {
namespace {

constexpr Color kFace{255, 255, 255, 255};
constexpr float kOutlineWidth = 0.1f;
constexpr Vector2 kShadowOffset{0.05f, -0.06f};

// Outline colour per digit 0..9 (0 never shows on the board): sky blue, orange, bluish
// green, yellow, vermilion, reddish purple, blue, grey and black, with light and dark ones
// alternating along the digits.
constexpr std::array<Color, 10> kOutline = {{
    {0, 0, 0, 255},        // 0
    {86, 180, 233, 255},   // 1 sky blue
    {213, 94, 0, 255},     // 2 vermilion
    {240, 228, 66, 255},   // 3 yellow
    {0, 114, 178, 255},    // 4 blue
    {230, 159, 0, 255},    // 5 orange
    {204, 121, 167, 255},  // 6 reddish purple
    {0, 158, 115, 255},    // 7 bluish green
    {170, 170, 170, 255},  // 8 grey
    {20, 20, 20, 255},     // 9 black
}};

Color Darker(Color c) {
  return {static_cast<std::uint8_t>(c.r / 3), static_cast<std::uint8_t>(c.g / 3),
          static_cast<std::uint8_t>(c.b / 3), 220};
}

}  // namespace

std::array<std::shared_ptr<FontMaterial>, 10> MakeDigitMaterials() {
  std::array<std::shared_ptr<FontMaterial>, 10> materials;
  for (std::size_t d = 0; d < materials.size(); ++d) {
    auto material = MakeTileLabelMaterial();
    material->outlineColor = kOutline[d];
    material->underlayColor = Darker(kOutline[d]);
    materials[d] = material;
  }
  return materials;
}

std::shared_ptr<FontMaterial> MakeTileLabelMaterial() {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = kFace;
  material->outlineWidth = kOutlineWidth;
  material->underlayOffset = kShadowOffset;
  material->bold = true;
  return material;
}

}  // namespace vantrel
