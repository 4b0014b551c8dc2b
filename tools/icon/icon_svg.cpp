#include "icon_svg.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <memory>

#include "icon_picture.h"
#include "scenes/digit_palette.h"

namespace vantrel {
namespace {

// The picture's own units; any viewer scales it.
constexpr float kSide = 512.0f;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  out.erase(out.find_last_not_of('0') + 1);
  if (out.back() == '.') out.pop_back();
  return out;
}

// A scale factor, with the digits a factor far below 1 needs.
std::string Factor(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

std::string Hex(Color color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

// A colour as SVG paint attributes: `kind` is "fill" or "stroke".
std::string Paint(const char* kind, Color color) {
  std::string out = std::string(kind) + "=\"" + Hex(color) + "\"";
  if (color.a < 255)
    out += std::string(" ") + kind + "-opacity=\"" + Number(color.a / 255.0) + "\"";
  return out;
}

std::string RoundedRect(const RectF& rect, float radius, Color color) {
  return "  <rect x=\"" + Number(rect.x) + "\" y=\"" + Number(rect.y) + "\" width=\"" +
         Number(rect.w) + "\" height=\"" + Number(rect.h) + "\" rx=\"" + Number(radius) + "\" " +
         Paint("fill", color) + "/>\n";
}

// A glyph's outline as path data, in font units with y pointing up.
struct PathWriter {
  std::string d;
  void Add(char command, std::initializer_list<const FT_Vector*> points) {
    d += command;
    for (const FT_Vector* p : points) d += Number(p->x) + "," + Number(-p->y) + " ";
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* writer = static_cast<PathWriter*>(user);
  // Each contour is closed, so that its outline joins where it began.
  if (!writer->d.empty()) writer->d += "Z";
  writer->Add('M', {to});
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<PathWriter*>(user)->Add('L', {to});
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  static_cast<PathWriter*>(user)->Add('Q', {control, to});
  return 0;
}
int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user) {
  static_cast<PathWriter*>(user)->Add('C', {control1, control2, to});
  return 0;
}

struct Glyph {
  std::string path;  // font units, y up (negated)
  FT_BBox box{};     // font units, y up
};

struct FreeTypeDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

}  // namespace

IconSvgResult IconSvg(const std::filesystem::path& fontFile) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return {{}, "FreeType cannot start"};
  const std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter> library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(rawLibrary, fontFile.c_str(), 0, &rawFace) != 0)
    return {{}, "cannot read the font " + fontFile.string()};
  const std::unique_ptr<FT_FaceRec_, FreeTypeDeleter> face(rawFace);
  if (!FT_IS_SCALABLE(rawFace)) return {{}, fontFile.string() + " has no outlines"};

  const IconLayout layout = LayoutIcon(kSide);
  const auto digits = MakeDigitMaterials();
  const std::string side = Number(kSide);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
  svg += RoundedRect(layout.ground, layout.groundRadius, kIconGround);
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const RectF& tile = layout.tiles[static_cast<std::size_t>(i)];
    const FontMaterial& look = *digits[static_cast<std::size_t>(i + 1)];
    svg += RoundedRect(tile, layout.tileRadius, kIconTile);

    const FT_UInt index = FT_Get_Char_Index(rawFace, static_cast<FT_ULong>('1' + i));
    if (index == 0 || FT_Load_Glyph(rawFace, index, FT_LOAD_NO_SCALE) != 0 ||
        rawFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      return {{}, "the font has no outline for " + std::to_string(i + 1)};
    Glyph glyph;
    PathWriter writer;
    if (FT_Outline_Decompose(&rawFace->glyph->outline, &funcs, &writer) != 0)
      return {{}, "cannot read the outline of " + std::to_string(i + 1)};
    glyph.path = writer.d + "Z";
    FT_Outline_Get_CBox(&rawFace->glyph->outline, &glyph.box);

    // The digit centred on its tile at the drawn icon's size; the outline and the shadow as the
    // board's tiles draw them, their widths and offsets shares of that size.
    const float pixelSize = DigitPixelSize(tile);
    const double scale = pixelSize / rawFace->units_per_EM;
    const double centreX = (glyph.box.xMin + glyph.box.xMax) / 2.0;
    const double centreY = -(glyph.box.yMin + glyph.box.yMax) / 2.0;
    const double x = tile.x + tile.w / 2.0 - centreX * scale;
    const double y = tile.y + tile.h / 2.0 - centreY * scale;
    // The stroke lies half outside the digit's edge; SVG strokes are centred on it.
    const std::string outline = Number(2.0 * look.outlineWidth * pixelSize / scale);
    const std::string stroke = " stroke-width=\"" + outline + "\" stroke-linejoin=\"round\"";
    const auto digit = [&](double dx, double dy, const std::string& paint) {
      return "  <path transform=\"translate(" + Number(x + dx) + " " + Number(y + dy) + ") scale(" +
             Factor(scale) + ")\" " + paint + " d=\"" + glyph.path + "\"/>\n";
    };
    // The game's offsets point up; the picture's y points down.
    const double shadowX = look.underlayOffset.x * pixelSize;
    const double shadowY = -look.underlayOffset.y * pixelSize;
    if (look.underlayColor.a > 0) {
      svg += digit(
          shadowX, shadowY,
          Paint("fill", look.underlayColor) + " " + Paint("stroke", look.underlayColor) + stroke);
    }
    svg += digit(0.0, 0.0, "fill=\"none\" " + Paint("stroke", look.outlineColor) + stroke);
    svg += digit(0.0, 0.0, Paint("fill", look.faceColor));
  }
  svg += "</svg>\n";
  return {svg, {}};
}

}  // namespace vantrel
