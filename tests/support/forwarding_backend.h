/*
 * Passes each drawing, texture, measuring and frame call unchanged to a private HeadlessBackend
 * and returns its answer, so a derived backend behaves like the headless one except in the calls
 * it overrides.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/media/headless_backend.h"
#include "platform/media/render_backend.h"

namespace vantrel::testing {

// A headless backend behind every call: a test's backend derives from it and overrides only
// the calls it watches.
class ForwardingBackend : public RenderBackend {
 public:
  explicit ForwardingBackend(OutputSize size = {1080, 1920}) : inner_(size) {}

  OutputSize GetOutputSize() const override { return inner_.GetOutputSize(); }
  void BeginFrame(Color clear) override { inner_.BeginFrame(clear); }
  void SetClipRect(const std::optional<RectF>& rect) override { inner_.SetClipRect(rect); }
  void FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                       Color color) override {
    inner_.FillRoundedRect(rect, radius, rotationDegrees, color);
  }
  // The ids are the inner backend's own. An override that hands out different ids must also
  // override DrawTexture and DestroyTexture, or the inner backend receives ids it never gave.
  TextureId CreateTexture(std::span<const std::uint8_t> rgba, int width, int height) override {
    return inner_.CreateTexture(rgba, width, height);
  }
  void DestroyTexture(TextureId id) override { inner_.DestroyTexture(id); }
  void DrawTexture(TextureId id, const RectF& rect, float rotationDegrees, Color tint) override {
    inner_.DrawTexture(id, rect, rotationDegrees, tint);
  }
  void DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                const TextStyle& style) override {
    inner_.DrawText(utf8, box, rotationDegrees, style);
  }
  SizeF MeasureText(std::string_view utf8, const TextStyle& style) override {
    return inner_.MeasureText(utf8, style);
  }
  std::vector<std::uint8_t> CapturePng() override { return inner_.CapturePng(); }
  void EndFrame() override { inner_.EndFrame(); }
  FrameStats GetFrameStats() const override { return inner_.GetFrameStats(); }

 private:
  // Private, so an override that still wants the headless effect calls the ForwardingBackend
  // method of the same name.
  HeadlessBackend inner_;
};

}  // namespace vantrel::testing
