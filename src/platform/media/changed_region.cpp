#include "platform/media/changed_region.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/media/draw_bounds.h"

namespace vantrel {
namespace {

// How far ahead the matching looks for a call that was added or removed.
constexpr std::size_t kLookAhead = 16;
// More rectangles than this cost more in going over the list than they save in pixels.
constexpr std::size_t kMaxRectangles = 96;
// Two rectangles become one when that adds fewer pixels than this.
constexpr float kMergeSlack = 16.0f * 16.0f;
// Past this share of the output, one rectangle over all of it is drawn at once.
constexpr float kWholeShare = 0.6f;
// Smoothed edges and linear scaling reach a pixel past a call's rectangle.
constexpr float kEdgeMargin = 2.0f;

float Area(const RectF& r) { return r.w * r.h; }

bool Empty(const RectF& r) { return r.w <= 0.0f || r.h <= 0.0f; }

RectF Union(const RectF& a, const RectF& b) {
  const float left = std::min(a.x, b.x);
  const float top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.w, b.x + b.w);
  const float bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

bool Intersects(const RectF& a, const RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const RectF& outer, const RectF& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Out to whole pixels.
RectF Whole(const RectF& r) {
  const float left = std::floor(r.x);
  const float top = std::floor(r.y);
  return {left, top, std::ceil(r.x + r.w) - left, std::ceil(r.y + r.h) - top};
}

RectF Clipped(const DrawCall& call, RectF bounds, OutputSize output) {
  if (call.clip) bounds = Intersection(bounds, *call.clip);
  return Whole(Intersection(bounds, RectF{0.0f, 0.0f, static_cast<float>(output.width),
                                          static_cast<float>(output.height)}));
}

// Calls matched in order; the unmatched ones of either list are marked.
void MarkUnmatched(const DrawList& shown, const DrawList& next, std::vector<bool>& shownLeft,
                   std::vector<bool>& nextLeft) {
  const std::size_t n = shown.calls.size();
  const std::size_t m = next.calls.size();
  shownLeft.assign(n, false);
  nextLeft.assign(m, false);
  const auto same = [&](std::size_t i, std::size_t j) {
    return SameCall(shown, shown.calls[i], next, next.calls[j]);
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < n && j < m) {
    if (same(i, j)) {
      next.calls[j].drawnBounds = shown.calls[i].drawnBounds;
      ++i;
      ++j;
      continue;
    }
    // The nearest resumption: calls dropped from the shown list, or added to the next one.
    std::size_t dropped = 0;
    std::size_t added = 0;
    for (std::size_t k = 1; k <= kLookAhead && dropped == 0 && added == 0; ++k) {
      if (i + k < n && same(i + k, j)) dropped = k;
      if (j + k < m && same(i, j + k)) added = k;
    }
    if (dropped > 0) {
      for (std::size_t k = 0; k < dropped; ++k) shownLeft[i + k] = true;
      i += dropped;
    } else if (added > 0) {
      for (std::size_t k = 0; k < added; ++k) nextLeft[j + k] = true;
      j += added;
    } else {
      shownLeft[i++] = true;
      nextLeft[j++] = true;
    }
  }
  for (; i < n; ++i) shownLeft[i] = true;
  for (; j < m; ++j) nextLeft[j] = true;
}

// Joins rectangles that cost few extra pixels together, then the cheapest pairs until few
// are left; true when any were joined.
bool Merge(std::vector<RectF>& rects) {
  bool merged = false;
  for (bool again = true; again;) {
    again = false;
    for (std::size_t a = 0; a < rects.size() && !again; ++a) {
      for (std::size_t b = a + 1; b < rects.size() && !again; ++b) {
        const RectF joined = Union(rects[a], rects[b]);
        if (Area(joined) <= Area(rects[a]) + Area(rects[b]) + kMergeSlack) {
          rects[a] = joined;
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
          again = merged = true;
        }
      }
    }
  }
  while (rects.size() > kMaxRectangles) {
    std::size_t bestA = 0;
    std::size_t bestB = 1;
    float bestCost = std::numeric_limits<float>::infinity();
    for (std::size_t a = 0; a < rects.size(); ++a) {
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        const float cost = Area(Union(rects[a], rects[b])) - Area(rects[a]) - Area(rects[b]);
        if (cost < bestCost) {
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    }
    rects[bestA] = Union(rects[bestA], rects[bestB]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    merged = true;
  }
  return merged;
}

}  // namespace

bool SameCall(const DrawList& a, const DrawCall& x, const DrawList& b, const DrawCall& y) {
  return x.kind == y.kind && x.clip == y.clip && x.rect == y.rect && x.rotation == y.rotation &&
         x.color == y.color && x.radius == y.radius && x.texture == y.texture &&
         x.style == y.style && a.TextOf(x) == b.TextOf(y);
}

RectF RenderBackend::TextDrawnBounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                                     const TextStyle& style) {
  SizeF size = MeasureText(utf8, style);
  if (style.wrap) {
    // A wrapped line is a piece of an unbroken one, and each space may start one more.
    const auto lines = static_cast<float>(std::count(utf8.begin(), utf8.end(), '\n') + 1);
    const auto spaces = static_cast<float>(std::count(utf8.begin(), utf8.end(), ' '));
    const float pad = 2.0f * std::max(0.0f, style.outlineWidth);
    size.h = pad + (size.h - pad) / lines * (lines + spaces);
  }
  // The measure holds the outline; a quarter of the size more holds glyphs that reach past
  // their advance.
  const RectF r = TextBounds(box, size, style,
                             0.25f * style.pixelSize + 2.0f * std::max(0.0f, style.outlineWidth));
  return RotatedBounds(r, rotationDegrees, {box.x + box.w * 0.5f, box.y + box.h * 0.5f});
}

RectF DrawnBounds(const DrawList& list, const DrawCall& call, RenderBackend& measure) {
  if (call.drawnBounds) return *call.drawnBounds;
  RectF r =
      call.kind == DrawCall::Kind::Text
          ? measure.TextDrawnBounds(list.TextOf(call), call.rect, call.rotation, call.style)
          : RotatedBounds(call.rect, call.rotation,
                          {call.rect.x + call.rect.w * 0.5f, call.rect.y + call.rect.h * 0.5f});
  call.drawnBounds = Whole(
      {r.x - kEdgeMargin, r.y - kEdgeMargin, r.w + 2.0f * kEdgeMargin, r.h + 2.0f * kEdgeMargin});
  return *call.drawnBounds;
}

std::vector<RectF> ChangedRegion(const DrawList& shown, const DrawList& next, OutputSize output,
                                 RenderBackend& measure) {
  std::vector<bool> shownLeft;
  std::vector<bool> nextLeft;
  MarkUnmatched(shown, next, shownLeft, nextLeft);
  std::vector<RectF> rects;
  const auto add = [&](const DrawList& list, const DrawCall& call) {
    const RectF r = Clipped(call, DrawnBounds(list, call, measure), output);
    if (!Empty(r)) rects.push_back(r);
  };
  for (std::size_t i = 0; i < shown.calls.size(); ++i) {
    if (shownLeft[i]) add(shown, shown.calls[i]);
  }
  for (std::size_t j = 0; j < next.calls.size(); ++j) {
    if (nextLeft[j]) add(next, next.calls[j]);
  }
  if (rects.empty()) return rects;

  // The pictures of the new frame that a clip would not cut exactly, where they land.
  std::vector<RectF> pictures;
  for (const DrawCall& call : next.calls) {
    if (call.kind == DrawCall::Kind::RoundedRect ||
        (call.kind == DrawCall::Kind::Text && measure.ClipCutsTextExactly(call.rotation))) {
      continue;
    }
    const RectF r = Clipped(call, DrawnBounds(next, call, measure), output);
    if (!Empty(r)) pictures.push_back(r);
  }
  const RectF whole{0.0f, 0.0f, static_cast<float>(output.width),
                    static_cast<float>(output.height)};
  for (bool changed = true; changed;) {
    changed = Merge(rects);
    for (RectF& rect : rects) {
      for (const RectF& picture : pictures) {
        if (Intersects(rect, picture) && !Contains(rect, picture)) {
          rect = Union(rect, picture);
          changed = true;
        }
      }
    }
  }
  float area = 0.0f;
  for (const RectF& rect : rects) area += Area(rect);
  if (area >= kWholeShare * Area(whole)) return {whole};
  return rects;
}

}  // namespace vantrel
