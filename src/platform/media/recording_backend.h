#pragma once

#include <string>
#include <vector>

#include "platform/media/draw_call.h"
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
  RectF TextDrawnBounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                        const TextStyle& style) override;
  bool ClipCutsTextExactly(float rotationDegrees) const override {
    return target_.ClipCutsTextExactly(rotationDegrees);
  }
  // A list has no pixels.
  std::vector<std::uint8_t> CapturePng() override { return {}; }
  void EndFrame() override {}
  FrameStats GetFrameStats() const override { return target_.GetFrameStats(); }

  // True when both lists draw the same picture, call for call.
  bool SameDrawingAs(const RecordingBackend& other) const;
  // Draws the list into the target, from BeginFrame on; the caller ends the frame.
  void Replay() const;
  // Draws the list over the target's last frame inside the given rectangles of whole pixels
  // only (each cleared first, unless the list's first call there covers it opaque); for a
  // target that keeps its picture. The caller ends the frame.
  void ReplayInside(std::span<const RectF> region) const;

  DrawList List() const { return {calls_, text_}; }
  Color clearColor() const { return clear_; }

 private:
  // Draws one call under its clip cut to `within`, telling the target of clip changes only.
  void ReplayCall(const DrawCall& call, const std::optional<RectF>& within,
                  std::optional<std::optional<RectF>>& targetClip) const;
  void AddCall(DrawCall call);

  RenderBackend& target_;
  Color clear_;
  std::optional<RectF> clip_;
  std::vector<DrawCall> calls_;
  std::string text_;
  // Where each call draws, kept between replays so that no frame allocates.
  mutable std::vector<RectF> drawn_;
};

}  // namespace vantrel
