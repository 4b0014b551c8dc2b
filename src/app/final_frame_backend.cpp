/*
 * Wraps a real backend and holds back the calls that put something on the picture until
 * StartDrawing has set drawing_. Textures and text measures pass through from the start, so
 * whatever was loaded or laid out earlier is valid once drawing begins. StartDrawing belongs
 * between frames: set in the middle of one, the real backend would get draw calls and EndFrame
 * without their BeginFrame.
 */
#include "app/final_frame_backend.h"

namespace vantrel {

void FinalFrameBackend::BeginFrame(Color clear) {
  if (drawing_) real_->BeginFrame(clear);
}

void FinalFrameBackend::SetClipRect(const std::optional<RectF>& rect) {
  if (drawing_) real_->SetClipRect(rect);
}

void FinalFrameBackend::FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                        Color color) {
  if (drawing_) real_->FillRoundedRect(rect, radius, rotationDegrees, color);
}

TextureId FinalFrameBackend::CreateTexture(std::span<const std::uint8_t> rgba, int width,
                                           int height) {
  return real_->CreateTexture(rgba, width, height);
}

void FinalFrameBackend::DestroyTexture(TextureId id) { real_->DestroyTexture(id); }

void FinalFrameBackend::DrawTexture(TextureId id, const RectF& rect, float rotationDegrees,
                                    Color tint) {
  if (drawing_) real_->DrawTexture(id, rect, rotationDegrees, tint);
}

void FinalFrameBackend::DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                                 const TextStyle& style) {
  if (drawing_) real_->DrawText(utf8, box, rotationDegrees, style);
}

SizeF FinalFrameBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  return real_->MeasureText(utf8, style);
}

// An empty result means no picture; RunGame reports it as a failed screenshot.
std::vector<std::uint8_t> FinalFrameBackend::CapturePng() {
  return drawing_ ? real_->CapturePng() : std::vector<std::uint8_t>{};
}

void FinalFrameBackend::EndFrame() {
  if (drawing_) real_->EndFrame();
}

}  // namespace vantrel
