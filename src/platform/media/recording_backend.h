#pragma once

#include <string>
#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel {

// Keeps a frame's drawing as a list instead of drawing it, so that the engine can tell
// whether a new frame differs from the one on screen and draw it only then. Textures and
// text measures go straight to the backend it records for. Recording into a list that
// was used before allocates nothing once it has grown to a frame's size.
class RecordingBackend final : public RenderBackend {
 public:
  explicit RecordingBackend(RenderBackend& target) : target_(target) {}

  OutputSize GetOutputSize() const override { return target_.GetOutputSize(); }
  // Starts a new list.
  void BeginFrame(Color clear) override;
  void SetClipRect(const std::optional<RectF>& rect) override;
  void FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                       Color color) override;
  TextureId CreateTexture(std::span<const std::uint8_t> rgba, int width, int height) override;
  void DestroyTexture(TextureId id) override;
  void DrawTexture(TextureId id, const RectF& rect, float rotationDegrees, Color tint) override;
  void DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                const TextStyle& style) override;
  SizeF MeasureText(std::string_view utf8, const TextStyle& style) override;
  // A list has no pixels.
  std::vector<std::uint8_t> CapturePng() override { return {}; }
  void EndFrame() override {}
  FrameStats GetFrameStats() const override { return target_.GetFrameStats(); }

  // True when both lists draw the same picture, call for call.
  bool SameDrawingAs(const RecordingBackend& other) const;
  // Draws the list into the target, from BeginFrame on; the caller ends the frame.
  void Replay() const;

 private:
  enum class Kind { Clip, Unclip, RoundedRect, Texture, Text };
  struct Call {
    Kind kind = Kind::RoundedRect;
    RectF rect;
    float rotation = 0.0f;
    Color color;
    float radius = 0.0f;
    TextureId texture = kNoTexture;
    // Text: where its bytes lie in text_.
    std::size_t textStart = 0;
    std::size_t textSize = 0;
    TextStyle style;
    friend bool operator==(const Call&, const Call&) = default;
  };

  RenderBackend& target_;
  Color clear_;
  std::vector<Call> calls_;
  std::string text_;
};

}  // namespace vantrel
