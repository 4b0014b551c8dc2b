/*
 * Stands in for a renderer without drawing: it counts draw calls, remembers texture sizes and
 * estimates text sizes. BeginFrame clears the running counts, draw calls raise them, and EndFrame
 * publishes them, so GetFrameStats shows the last finished frame even while another is under way.
 */
#include "platform/media/headless_backend.h"

#include <algorithm>

#include "platform/media/text_lines.h"

namespace vantrel {

namespace {
// Rough DejaVu Sans proportions, close enough for layout code that only needs a size.
constexpr float kAdvancePerPixel = 0.6f;
constexpr float kLineSkipPerPixel = 1.17f;
}  // namespace

HeadlessBackend::HeadlessBackend(OutputSize size) : size_(size) {}

void HeadlessBackend::SetOutputSize(OutputSize size) { size_ = size; }

OutputSize HeadlessBackend::GetOutputSize() const { return size_; }

void HeadlessBackend::BeginFrame(Color) { current_ = {}; }

void HeadlessBackend::SetClipRect(const std::optional<RectF>&) {}

void HeadlessBackend::FillRoundedRect(const RectF&, float, float, Color) { ++current_.rects; }

TextureId HeadlessBackend::CreateTexture(std::span<const std::uint8_t> rgba, int width,
                                         int height) {
  // Pixels are 4 bytes each with no row padding, so a 2 by 2 texture needs exactly 16 bytes. A
  // refused texture uses up no id.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return kNoTexture;
  }
  const TextureId id = nextTexture_++;
  textures_[id] = {width, height};
  return id;
}

void HeadlessBackend::DestroyTexture(TextureId id) { textures_.erase(id); }

void HeadlessBackend::DrawTexture(TextureId id, const RectF&, float, Color) {
  // Unknown or destroyed ids are not counted.
  if (textures_.contains(id)) ++current_.textures;
}

void HeadlessBackend::DrawText(std::string_view utf8, const RectF&, float, const TextStyle&) {
  if (!utf8.empty()) ++current_.texts;
}

SizeF HeadlessBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  const auto lines = SplitTextLines(utf8);
  int widest = 0;
  for (const auto line : lines) widest = std::max(widest, CountCodePoints(line));
  // The outline adds its width on both sides, and a negative width counts as 0.
  const float pad = 2.0f * std::max(0.0f, style.outlineWidth);
  // Width follows the longest line and height the number of lines. At pixel size 20, two lines of
  // at most 10 code points measure 120 by 46.8; an outline of 1.5 makes that 123 by 49.8.
  return {static_cast<float>(widest) * kAdvancePerPixel * style.pixelSize + pad,
          static_cast<float>(lines.size()) * kLineSkipPerPixel * style.pixelSize + pad};
}

std::vector<std::uint8_t> HeadlessBackend::CapturePng() { return {}; }

void HeadlessBackend::EndFrame() { last_ = current_; }

FrameStats HeadlessBackend::GetFrameStats() const { return last_; }

bool HeadlessBackend::HasTexture(TextureId id) const { return textures_.contains(id); }

}  // namespace vantrel
