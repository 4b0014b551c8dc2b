#pragma once

#include <unordered_map>

#include "platform/media/render_backend.h"

namespace vantrel {

// Draws nothing and needs no display, so the same scenes run in tests and benchmarks.
// It keeps track of textures and counts draw calls; text is measured by a fixed estimate.
class HeadlessBackend final : public RenderBackend {
 public:
  explicit HeadlessBackend(OutputSize size = {1080, 1920});

  void SetOutputSize(OutputSize size);

  OutputSize GetOutputSize() const override;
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
  FrameStats GetFrameStats() const override;

  bool HasTexture(TextureId id) const;

 private:
  OutputSize size_;
  FrameStats current_;
  FrameStats last_;
  TextureId nextTexture_ = 1;
  std::unordered_map<TextureId, OutputSize> textures_;
};

}  // namespace vantrel
