#pragma once

#include <memory>

#include "platform/media/render_backend.h"

namespace vantrel {

// Draws through another backend only when asked to: a headless run that wants a picture of
// its last frame draws nothing until then, instead of rasterising every frame in software.
// Textures and text measures always go through, so the scene looks the same when it does
// draw.
class FinalFrameBackend final : public RenderBackend {
 public:
  explicit FinalFrameBackend(std::unique_ptr<RenderBackend> real) : real_(std::move(real)) {}

  // From the next frame on, frames are drawn.
  void StartDrawing() { drawing_ = true; }

  OutputSize GetOutputSize() const override { return real_->GetOutputSize(); }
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
  std::vector<std::uint8_t> CapturePng() override;
  void EndFrame() override;
  FrameStats GetFrameStats() const override { return real_->GetFrameStats(); }

 private:
  std::unique_ptr<RenderBackend> real_;
  bool drawing_ = false;
};

}  // namespace vantrel
