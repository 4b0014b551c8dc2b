#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel {

// 8-bit straight (not premultiplied) colour.
struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  float w = 0.0f;
  float h = 0.0f;
};

// A rectangle in output pixels: (x, y) is the top-left corner, y grows downwards.
struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  friend bool operator==(const RectF&, const RectF&) = default;
};

struct OutputSize {
  int width = 0;
  int height = 0;
};

// 0 is never a valid texture.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is drawn. Sizes and offsets are in output pixels. A colour with alpha 0 is not
// drawn, so a style without outline or underlay leaves those colours transparent.
struct TextStyle {
  float pixelSize = 32.0f;
  bool bold = false;
  Color face{255, 255, 255, 255};
  Color outline{0, 0, 0, 0};
  float outlineWidth = 0.0f;
  Color underlay{0, 0, 0, 0};
  PointF underlayOffset{0.0f, 0.0f};
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  // Long lines break at spaces to fit the box's width.
  bool wrap = false;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// What one frame cost the backend; the headless backend counts too, so tests can see
// what the scene asked to draw.
struct FrameStats {
  int rects = 0;
  int textures = 0;
  int texts = 0;
};

// The drawing surface the engine draws a scene through. All coordinates are output pixels
// (the real drawable size, so hi-DPI screens draw crisp). Rotations are in degrees,
// clockwise on screen, about the centre of the given rectangle.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual OutputSize GetOutputSize() const = 0;

  // Clears the whole output; drawing is unclipped until SetClipRect says otherwise.
  virtual void BeginFrame(Color clear) = 0;
  // From now on drawing lands only inside rect (output pixels, edges rounded to whole
  // pixels); without a rect it lands anywhere.
  virtual void SetClipRect(const std::optional<RectF>& rect) = 0;
  virtual void FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                               Color color) = 0;

  // rgba: width * height * 4 bytes, rows top to bottom, bytes R, G, B, A.
  virtual TextureId CreateTexture(std::span<const std::uint8_t> rgba, int width, int height) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  // tint multiplies the texture's colours (white leaves them as they are).
  virtual void DrawTexture(TextureId id, const RectF& rect, float rotationDegrees, Color tint) = 0;

  // Text may hold '\n' line breaks; the block of lines is aligned inside box.
  virtual void DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                        const TextStyle& style) = 0;
  virtual SizeF MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  // Where DrawText would draw, or more. The default reckons from MeasureText, with room for
  // wrapped lines and glyphs that reach past their advance.
  virtual RectF TextDrawnBounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                                const TextStyle& style);
  // Whether a clip cuts a text turned so exactly where it cuts the text drawn whole (a scaled
  // copy cut by a clip may sample its source a little differently).
  virtual bool ClipCutsTextExactly(float rotationDegrees) const {
    static_cast<void>(rotationDegrees);
    return false;
  }

  // The pixels drawn since BeginFrame, as PNG bytes; empty when capture is impossible.
  // Call it after the frame is drawn and before EndFrame.
  virtual std::vector<std::uint8_t> CapturePng() = 0;

  // Shows the frame.
  virtual void EndFrame() = 0;

  // True when the output keeps the last frame's pixels under the next one, so that a frame
  // may draw only where it differs. Only such a backend is asked to do the two calls below.
  virtual bool KeepsPicture() const { return false; }
  // Starts a frame over the last one's pixels, unclipped.
  virtual void BeginFrameOverLast() {}
  // Shows the frame, which differs from the last one only inside `changed`.
  virtual void EndFrameChanged(std::span<const RectF> changed) {
    static_cast<void>(changed);
    EndFrame();
  }

  // Counts of the last frame that EndFrame closed.
  virtual FrameStats GetFrameStats() const = 0;
};

}  // namespace vantrel
