#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/harness.h"
#include "platform/engine/script.h"
#include "platform/media/headless_backend.h"

namespace vantrel::testing {

// What the scripts of a test did, in order.
using Log = std::vector<std::string>;

// A script that writes its hooks into a log, prefixed with its object's name.
class RecordingScript : public Script {
 public:
  explicit RecordingScript(Log& log) : log_(log) {}
  void OnCreate() override { Write("create"); }
  void OnFirstFrame() override { Write("first"); }
  void OnFrame() override { Write("frame"); }

 protected:
  void Write(const std::string& what) { log_.push_back(sceneObject().name() + ":" + what); }
  Log& log_;
};

// The headless backend, writing "draw" into a log when a frame begins.
class RecordingBackend final : public RenderBackend {
 public:
  explicit RecordingBackend(Log& log) : log_(log) {}
  OutputSize GetOutputSize() const override { return inner_.GetOutputSize(); }
  void BeginFrame(Color clear) override {
    log_.push_back("draw");
    inner_.BeginFrame(clear);
  }
  void SetClipRect(const std::optional<RectF>& rect) override { inner_.SetClipRect(rect); }
  void FillRoundedRect(const RectF& r, float radius, float rot, Color c) override {
    inner_.FillRoundedRect(r, radius, rot, c);
  }
  TextureId CreateTexture(std::span<const std::uint8_t> rgba, int w, int h) override {
    return inner_.CreateTexture(rgba, w, h);
  }
  void DestroyTexture(TextureId id) override { inner_.DestroyTexture(id); }
  void DrawTexture(TextureId id, const RectF& r, float rot, Color tint) override {
    inner_.DrawTexture(id, r, rot, tint);
  }
  void DrawText(std::string_view text, const RectF& box, float rot,
                const TextStyle& style) override {
    inner_.DrawText(text, box, rot, style);
  }
  SizeF MeasureText(std::string_view text, const TextStyle& style) override {
    return inner_.MeasureText(text, style);
  }
  std::vector<std::uint8_t> CapturePng() override { return inner_.CapturePng(); }
  void EndFrame() override { inner_.EndFrame(); }
  FrameStats GetFrameStats() const override { return inner_.GetFrameStats(); }

 private:
  Log& log_;
  HeadlessBackend inner_;
};

}  // namespace vantrel::testing
