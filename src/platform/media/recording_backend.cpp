/*
 * Records draw calls in order, each with the clip in force when it was made, and later plays them
 * into the target backend, whole or only inside given rectangles. Text bytes of all calls share
 * one string, and each text call keeps its offset and size there. BeginFrame empties the list, the
 * drawing methods fill it, and SameDrawingAs, Replay and ReplayInside then read it without
 * changing it, so one list can be replayed more than once.
 */
#include "platform/media/recording_backend.h"

#include "platform/media/changed_region.h"
#include "platform/media/draw_bounds.h"

namespace vantrel {

void RecordingBackend::BeginFrame(Color clear) {
  clear_ = clear;
  clip_.reset();
  calls_.clear();
  text_.clear();
}

// Only remembered here: AddCall stamps it on each later call, so the list needs no clip entries of
// its own.
void RecordingBackend::SetClipRect(const std::optional<RectF>& rect) { clip_ = rect; }

void RecordingBackend::AddCall(DrawCall call) {
  call.clip = clip_;
  calls_.push_back(call);
}

void RecordingBackend::FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                       Color color) {
  DrawCall call;
  call.kind = DrawCall::Kind::RoundedRect;
  call.rect = rect;
  call.rotation = rotationDegrees;
  call.color = color;
  call.radius = radius;
  AddCall(call);
}

TextureId RecordingBackend::CreateTexture(std::span<const std::uint8_t> rgba, int width,
                                          int height) {
  return target_.CreateTexture(rgba, width, height);
}

// Takes effect at once, not at replay, so a texture used in a list must outlive the last replay of
// that list.
void RecordingBackend::DestroyTexture(TextureId id) { target_.DestroyTexture(id); }

void RecordingBackend::DrawTexture(TextureId id, const RectF& rect, float rotationDegrees,
                                   Color tint) {
  DrawCall call;
  call.kind = DrawCall::Kind::Texture;
  call.rect = rect;
  call.rotation = rotationDegrees;
  call.color = tint;
  call.texture = id;
  AddCall(call);
}

void RecordingBackend::DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                                const TextStyle& style) {
  DrawCall call;
  call.kind = DrawCall::Kind::Text;
  call.rect = box;
  call.rotation = rotationDegrees;
  // An offset rather than a pointer, since appending may move the string's storage. It must be
  // taken before the append below.
  call.textStart = text_.size();
  call.textSize = utf8.size();
  call.style = style;
  text_.append(utf8);
  AddCall(call);
}

SizeF RecordingBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  return target_.MeasureText(utf8, style);
}

RectF RecordingBackend::TextDrawnBounds(std::string_view utf8, const RectF& box,
                                        float rotationDegrees, const TextStyle& style) {
  return target_.TextDrawnBounds(utf8, box, rotationDegrees, style);
}

bool RecordingBackend::SameDrawingAs(const RecordingBackend& other) const {
  // Equal call counts also keep the index into the other list in range below.
  if (clear_ != other.clear_ || calls_.size() != other.calls_.size() || text_ != other.text_) {
    return false;
  }
  const DrawList mine = List();
  const DrawList theirs = other.List();
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (!SameCall(mine, calls_[i], theirs, other.calls_[i])) return false;
  }
  return true;
}

// In targetClip the outer optional is empty while the target's clip is unknown, and the inner one
// is empty when the target is unclipped. Successive calls with the same clip thus cost one
// SetClipRect.
void RecordingBackend::ReplayCall(const DrawCall& call, const std::optional<RectF>& within,
                                  std::optional<std::optional<RectF>>& targetClip) const {
  std::optional<RectF> clip = call.clip;
  if (within) clip = clip ? Intersection(*clip, *within) : *within;
  if (!targetClip || *targetClip != clip) {
    target_.SetClipRect(clip);
    targetClip = clip;
  }
  switch (call.kind) {
    case DrawCall::Kind::RoundedRect:
      target_.FillRoundedRect(call.rect, call.radius, call.rotation, call.color);
      break;
    case DrawCall::Kind::Texture:
      target_.DrawTexture(call.texture, call.rect, call.rotation, call.color);
      break;
    case DrawCall::Kind::Text:
      target_.DrawText(List().TextOf(call), call.rect, call.rotation, call.style);
      break;
  }
}

void RecordingBackend::Replay() const {
  target_.BeginFrame(clear_);
  // The target starts a frame unclipped.
  std::optional<std::optional<RectF>> targetClip{std::optional<RectF>{}};
  for (const DrawCall& call : calls_) ReplayCall(call, std::nullopt, targetClip);
}

void RecordingBackend::ReplayInside(std::span<const RectF> region) const {
  target_.BeginFrameOverLast();
  const DrawList list = List();
  drawn_.clear();
  for (const DrawCall& call : calls_) {
    // Worked out once per call, then reused for each rectangle of the region.
    const RectF bounds = DrawnBounds(list, call, target_);
    drawn_.push_back(call.clip ? Intersection(bounds, *call.clip) : bounds);
  }
  // True when `by` contains the whole of `rect`: (0, 0, 100, 100) cut with (10, 10, 20, 20) gives
  // the latter back unchanged.
  const auto covered = [](const RectF& by, const RectF& rect) {
    return Intersection(by, rect) == rect;
  };
  std::optional<std::optional<RectF>> targetClip;
  for (const RectF& rect : region) {
    // Stays true until a call reaches this rectangle; if none does, the clear after the loop still
    // wipes the old pixels.
    bool first = true;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      const DrawCall& call = calls_[i];
      const RectF inside = Intersection(drawn_[i], rect);
      if (inside.w <= 0.0f || inside.h <= 0.0f) continue;
      if (first) {
        first = false;
        // The last frame's pixels are cleared away, unless an opaque fill covers them anyway.
        const bool covers = call.kind == DrawCall::Kind::RoundedRect && call.rotation == 0.0f &&
                            call.radius == 0.0f && call.color.a == 255 &&
                            covered(call.rect, rect) && (!call.clip || covered(*call.clip, rect));
        if (!covers) {
          // The clip may still be that of the previous rectangle, so it is set before the clear.
          // Alpha is forced to 255 because a translucent clear colour would let the last frame
          // show through. Clearing also lets rectangles overlap without translucent calls building
          // up.
          target_.SetClipRect(rect);
          targetClip = rect;
          target_.FillRoundedRect(rect, 0.0f, 0.0f, {clear_.r, clear_.g, clear_.b, 255});
        }
      }
      ReplayCall(call, rect, targetClip);
    }
    // Nothing in the new list draws here, so whatever the last frame showed gives way to the clear
    // colour.
    if (first) {
      target_.SetClipRect(rect);
      targetClip = rect;
      target_.FillRoundedRect(rect, 0.0f, 0.0f, {clear_.r, clear_.g, clear_.b, 255});
    }
  }
}

}  // namespace vantrel
