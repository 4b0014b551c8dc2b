#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "platform/media/render_backend.h"

namespace vantrel {

// One drawing call of a recorded frame, with the clip it is drawn under.
struct DrawCall {
  enum class Kind { RoundedRect, Texture, Text };
  Kind kind = Kind::RoundedRect;
  std::optional<RectF> clip;
  RectF rect;
  float rotation = 0.0f;
  Color color;
  float radius = 0.0f;
  TextureId texture = kNoTexture;
  // Text: where its bytes lie in the frame's text.
  std::size_t textStart = 0;
  std::size_t textSize = 0;
  TextStyle style;
  // Where the call draws, measured once: a text's layout is the costly part of telling what
  // changed, and a call that the next frame repeats hands its measure on.
  mutable std::optional<RectF> drawnBounds;
};

// A recorded frame: its calls in order, and the bytes of its texts.
struct DrawList {
  std::span<const DrawCall> calls;
  std::string_view text;

  std::string_view TextOf(const DrawCall& call) const {
    return text.substr(call.textStart, call.textSize);
  }
};

// The two calls draw the same pixels (their texts compared by content).
bool SameCall(const DrawList& a, const DrawCall& x, const DrawList& b, const DrawCall& y);

}  // namespace vantrel
