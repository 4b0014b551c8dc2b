/*
 * Records a frame's drawing as a list of calls, to be compared with another recording or replayed
 * on the target backend. Drawing calls are only stored, while creating or destroying textures and
 * measuring text go straight to the target. The text of all calls lies in one string, and each
 * call holds its place in it.
 */
#include "platform/media/recording_backend.h"

namespace vantrel {

void RecordingBackend::BeginFrame(Color clear) {
  clear_ = clear;
  calls_.clear();
  text_.clear();
}

void RecordingBackend::SetClipRect(const std::optional<RectF>& rect) {
  Call call;
  call.kind = rect ? Kind::Clip : Kind::Unclip;
  if (rect) call.rect = *rect;
  calls_.push_back(call);
}

void RecordingBackend::FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                       Color color) {
  Call call;
  call.kind = Kind::RoundedRect;
  call.rect = rect;
  call.rotation = rotationDegrees;
  call.color = color;
  call.radius = radius;
  calls_.push_back(call);
}

TextureId RecordingBackend::CreateTexture(std::span<const std::uint8_t> rgba, int width,
                                          int height) {
  return target_.CreateTexture(rgba, width, height);
}

// Takes effect at once, so a texture used in the recording has to stay alive until the last
// Replay.
void RecordingBackend::DestroyTexture(TextureId id) { target_.DestroyTexture(id); }

void RecordingBackend::DrawTexture(TextureId id, const RectF& rect, float rotationDegrees,
                                   Color tint) {
  Call call;
  call.kind = Kind::Texture;
  call.rect = rect;
  call.rotation = rotationDegrees;
  call.color = tint;
  call.texture = id;
  calls_.push_back(call);
}

void RecordingBackend::DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                                const TextStyle& style) {
  Call call;
  call.kind = Kind::Text;
  call.rect = box;
  call.rotation = rotationDegrees;
  // An offset stays valid when the string grows and moves, as a view would not. It is read before
  // the append: after "ab", the text "cde" gets start 2 and size 3.
  call.textStart = text_.size();
  call.textSize = utf8.size();
  call.style = style;
  text_.append(utf8);
  calls_.push_back(call);
}

SizeF RecordingBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  return target_.MeasureText(utf8, style);
}

// The order of calls counts. The strings are compared as well, since calls hold only offsets and
// different words of one length would look alike.
bool RecordingBackend::SameDrawingAs(const RecordingBackend& other) const {
  return clear_ == other.clear_ && calls_ == other.calls_ && text_ == other.text_;
}

// Starts the target's frame but does not end it; that is left to the caller. The recording is
// unchanged and can be replayed again.
void RecordingBackend::Replay() const {
  target_.BeginFrame(clear_);
  const std::string_view text(text_);
  for (const Call& call : calls_) {
    switch (call.kind) {
      case Kind::Clip:
        target_.SetClipRect(call.rect);
        break;
      case Kind::Unclip:
        target_.SetClipRect(std::nullopt);
        break;
      case Kind::RoundedRect:
        target_.FillRoundedRect(call.rect, call.radius, call.rotation, call.color);
        break;
      case Kind::Texture:
        target_.DrawTexture(call.texture, call.rect, call.rotation, call.color);
        break;
      case Kind::Text:
        target_.DrawText(text.substr(call.textStart, call.textSize), call.rect, call.rotation,
                         call.style);
        break;
    }
  }
}

}  // namespace vantrel
