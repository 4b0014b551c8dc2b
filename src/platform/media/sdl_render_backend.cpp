/*
 * Turns a frame's drawing calls into SDL2 renderer calls. A frame opens with BeginFrame or
 * BeginFrameOverLast, takes fills, textures and text, and closes with EndFrame or EndFrameChanged;
 * the counts gathered in current_ become readable through last_ at the close. Upright rectangles
 * go through FillUpright and the disc cache, turned ones through FillFan, and text goes to the
 * TextRenderer, which shares the same SDL renderer. The frame number advanced at each opening
 * tells the disc cache which discs were drawn lately. Drawing code relies on the renderer's blend
 * mode being left at BLEND between calls.
 */
#include "platform/media/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/media/png_encoding.h"
#include "platform/media/rounded_rect.h"

namespace vantrel {

namespace {

// Radii change while a tile grows; a few dozen discs cover any screen's worth.
constexpr std::size_t kDiscCacheCapacity = 48;
// Samples per pixel along each axis for the disc's smoothed edge.
constexpr int kDiscSamples = 4;

}  // namespace

// A disc fills a square of 2 * radius pixels a side, so radius 8 takes 16 * 16 * 4 = 1024 bytes.
// Disc adds and subtracts this same figure, which keeps discBytes_ in step with the cache.
std::size_t SdlRenderBackend::DiscBytes(int radius) {
  return static_cast<std::size_t>(2 * radius) * static_cast<std::size_t>(2 * radius) * 4;
}

// The null surface passed on marks the renderer as borrowed, so the destructor leaves it alive.
SdlBackendResult SdlRenderBackend::CreateForRenderer(SDL_Renderer* renderer) {
  if (renderer == nullptr) return {nullptr, "no renderer"};
  return {std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr)), {}};
}

// On success the backend owns both surface and renderer; if the renderer cannot be made, the
// surface is freed here because no backend exists to do it.
SdlBackendResult SdlRenderBackend::CreateOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) return {nullptr, "offscreen size must be positive"};
  // XRGB: every pixel read back is opaque, as on a screen.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) return {nullptr, std::string("surface: ") + SDL_GetError()};
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (renderer == nullptr) {
    SDL_FreeSurface(surface);
    return {nullptr, std::string("software renderer: ") + SDL_GetError()};
  }
  return {std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface)), {}};
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* ownedSurface)
    : renderer_(renderer),
      ownedSurface_(ownedSurface),
      text_(std::make_unique<TextRenderer>(renderer)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Only SDL's renderer named "software" counts as keeping its picture; a failed query leaves this
  // false, and EndFrameChanged then presents in full.
  keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name != nullptr &&
                  std::string_view(info.name) == "software";
  text_->SetPrescale(keepsPicture_);
}

// Textures belong to a renderer and go before it: the text's first, then those held here. The
// surface goes last, since the software renderer draws into it. A borrowed renderer lives on, so
// the textures have to be destroyed one by one in that case too.
SdlRenderBackend::~SdlRenderBackend() {
  text_.reset();
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [radius, disc] : discs_) SDL_DestroyTexture(disc.texture);
  if (ownedSurface_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(ownedSurface_);
  }
}

OutputSize SdlRenderBackend::GetOutputSize() const {
  OutputSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

// The clip is lifted because one left from the previous frame would go on cutting this frame's
// drawing.
void SdlRenderBackend::BeginFrame(Color clear) {
  current_ = {};
  ++frame_;
  text_->BeginFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

// Opens a frame as BeginFrame does but without the clear, so the last picture stays underneath.
// That picture can be counted on only where KeepsPicture is true.
void SdlRenderBackend::BeginFrameOverLast() {
  current_ = {};
  ++frame_;
  text_->BeginFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::SetClipRect(const std::optional<RectF>& rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels by their edges, so that two clips meeting at an edge share no pixel.
  const int left = static_cast<int>(std::lround(rect->x));
  const int top = static_cast<int>(std::lround(rect->y));
  const int right = static_cast<int>(std::lround(rect->x + rect->w));
  const int bottom = static_cast<int>(std::lround(rect->y + rect->h));
  // With x = 10.4 and w = 5.2 the clip runs from 10 to lround(15.6) = 16, and a neighbour starting
  // at 15.6 starts at 16 too. Rounding the width by itself would give 5 and leave a gap. A
  // negative size becomes zero.
  const SDL_Rect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderBackend::FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                       Color color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) return;
  if (rotationDegrees == 0.0f) {
    FillUpright(rect, radius, color);
  } else {
    FillFan(rect, radius, rotationDegrees, color);
  }
  // Counts requests that pass the first check, even one that FillUpright then rounds away to no
  // pixels.
  ++current_.rects;
}

void SdlRenderBackend::FillUpright(const RectF& rect, float radius, Color color) {
  // Whole pixels, so that the corners and the bands between them meet without a seam or
  // an overlap (which would show twice under a colour that is not opaque).
  const int x0 = static_cast<int>(std::lround(rect.x));
  const int y0 = static_cast<int>(std::lround(rect.y));
  const int x1 = static_cast<int>(std::lround(rect.x + rect.w));
  const int y1 = static_cast<int>(std::lround(rect.y + rect.h));
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  // Half the shorter side is the largest radius: a 20 by 9 rectangle gets at most 4, which leaves
  // a middle band one pixel high.
  const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);

  SDL_Rect bands[3];
  int count = 0;
  const auto add = [&](int x, int y, int bw, int bh) {
    if (bw > 0 && bh > 0) bands[count++] = {x, y, bw, bh};
  };
  // For a 100 by 40 rectangle at the origin with r = 8 the bands are 84 by 8 at (8, 0), 100 by 24
  // at (0, 8) and 84 by 8 at (8, 32), leaving four 8 by 8 corners for the disc. With r = 0 the
  // outer two are empty and the middle one is the whole rectangle.
  add(x0 + r, y0, w - 2 * r, r);
  add(x0, y0 + r, w, h - 2 * r);
  add(x0 + r, y1 - r, w - 2 * r, r);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  // An opaque fill needs no blending: a plain fill is far cheaper in software.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderFillRects(renderer_, bands, count);
  // FillFan draws without a texture and so takes the renderer's own blend mode; its fading rim
  // needs BLEND back in place.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (r == 0) return;

  SDL_Texture* disc = Disc(r);
  if (disc == nullptr) return;
  // The disc is white and shared by rectangles of the same radius, so colour and opacity are set
  // anew before each use.
  SDL_SetTextureColorMod(disc, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(disc, color.a);
  // Source and target quarters are both r by r, so the copy is pixel for pixel and keeps the
  // smoothed edge as it was made.
  const SDL_Rect quarters[4][2] = {{{0, 0, r, r}, {x0, y0, r, r}},
                                   {{r, 0, r, r}, {x1 - r, y0, r, r}},
                                   {{0, r, r, r}, {x0, y1 - r, r, r}},
                                   {{r, r, r, r}, {x1 - r, y1 - r, r, r}}};
  for (const auto& [from, to] : quarters) SDL_RenderCopy(renderer_, disc, &from, &to);
}

// Finds the disc in the cache or builds it, then evicts old ones to make room. The cache keeps
// ownership, and a later call may destroy the texture, so the pointer is for immediate use. Null
// means SDL could not make it; nothing is cached then, and the next call tries again.
SDL_Texture* SdlRenderBackend::Disc(int radius) {
  const std::uint64_t use = ++discUses_;
  if (const auto found = discs_.find(radius); found != discs_.end()) {
    found->second.lastUse = use;
    found->second.frame = frame_;
    return found->second.texture;
  }
  const int size = 2 * radius;
  std::vector<std::uint8_t> rgba(
      static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
  const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Opacity is the share of a 4 by 4 grid of sample points that lies within the radius. For
      // radius 2, the corner pixel (0, 0) has 6 of its 16 points inside, giving 6 * 255 / 16 = 95.
      int inside = 0;
      for (int sy = 0; sy < kDiscSamples; ++sy) {
        for (int sx = 0; sx < kDiscSamples; ++sx) {
          const float dx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kDiscSamples -
                           static_cast<float>(radius);
          const float dy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kDiscSamples -
                           static_cast<float>(radius);
          if (dx * dx + dy * dy <= r2) ++inside;
        }
      }
      rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
            static_cast<std::size_t>(x)) *
               4 +
           3] = static_cast<std::uint8_t>(inside * 255 / (kDiscSamples * kDiscSamples));
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
  if (texture == nullptr) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, rgba.data(), size * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Counted before the eviction loop, so that the new disc's own pixels weigh on the budget.
  discBytes_ += DiscBytes(radius);
  // Evicts the least recently used disc until fewer than 48 remain and either the bytes fit or the
  // oldest was drawn in this frame or the last. Checking the oldest is enough, as the others were
  // used later. The count limit ignores recent use: with 48 held, one goes even if just drawn.
  while (!discs_.empty()) {
    const auto oldest = std::min_element(
        discs_.begin(), discs_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    const bool drawnLately = oldest->second.frame + 1 >= frame_;
    if (discs_.size() < kDiscCacheCapacity && (discBytes_ <= kDiscCacheBytes || drawnLately)) {
      break;
    }
    SDL_DestroyTexture(oldest->second.texture);
    discBytes_ -= DiscBytes(oldest->first);
    discs_.erase(oldest);
  }
  // Added after the loop, so the eviction cannot pick the disc about to be returned.
  discs_[radius] = {texture, use, frame_};
  return texture;
}

void SdlRenderBackend::FillFan(const RectF& rect, float radius, float rotationDegrees,
                               Color color) {
  // A turned edge crosses pixels at any angle: a one-pixel fade outwards smooths it as the
  // upright corners' discs are smoothed.
  const FeatheredOutline rings = FeatheredRoundedRect(rect, radius, rotationDegrees, 1.0f);
  const SDL_Color c{color.r, color.g, color.b, color.a};
  // Same colour at zero opacity, so that only the opacity fades across the rim; a transparent
  // black would darken it.
  const SDL_Color clear{color.r, color.g, color.b, 0};
  const int n = static_cast<int>(rings.inner.size());
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(2 * n + 1));
  // Vertex 0 is the centre, 1 to n the inner ring and n + 1 to 2n the outer; the index sums below
  // depend on this order.
  vertices.push_back({{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, c, {0.0f, 0.0f}});
  for (const PointF& p : rings.inner) vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
  for (const PointF& p : rings.outer) vertices.push_back({{p.x, p.y}, clear, {0.0f, 0.0f}});
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(n) * 9);
  for (int i = 0; i < n; ++i) {
    // The last step closes the ring: with n = 4 and i = 3, next is 0, so the inner pair is 4 and 1
    // and the outer pair 8 and 5. Each step gives one triangle from the centre and two across the
    // rim, nine indices in total.
    const int next = (i + 1) % n;
    const int inner = 1 + i;
    const int innerNext = 1 + next;
    const int outer = 1 + n + i;
    const int outerNext = 1 + n + next;
    for (const int index :
         {0, inner, innerNext, inner, outer, outerNext, inner, outerNext, innerNext}) {
      indices.push_back(index);
    }
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

// The pixels must be tightly packed, four bytes each: a 2 by 2 picture needs exactly 16. SDL
// copies them, so the caller's buffer may go afterwards.
TextureId SdlRenderBackend::CreateTexture(std::span<const std::uint8_t> rgba, int width,
                                          int height) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return kNoTexture;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) return kNoTexture;
  // A texture whose pixels did not arrive would draw garbage; none is better.
  if (SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Ids count upwards and a destroyed one is not handed out again, so a stale id finds nothing
  // instead of another picture.
  const TextureId id = nextTexture_++;
  textures_[id] = texture;
  return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
  if (const auto found = textures_.find(id); found != textures_.end()) {
    SDL_DestroyTexture(found->second);
    textures_.erase(found);
  }
}

void SdlRenderBackend::DrawTexture(TextureId id, const RectF& rect, float rotationDegrees,
                                   Color tint) {
  const auto found = textures_.find(id);
  if (found == textures_.end() || tint.a == 0) return;
  SDL_SetTextureColorMod(found->second, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(found->second, tint.a);
  const SDL_FRect dst{rect.x, rect.y, rect.w, rect.h};
  if (rotationDegrees == 0.0f) {
    // The turning copy makes a scratch copy of the texture each time in software.
    SDL_RenderCopyF(renderer_, found->second, nullptr, &dst);
  } else {
    // The null centre turns the copy about the middle of the target rectangle.
    SDL_RenderCopyExF(renderer_, found->second, nullptr, &dst, rotationDegrees, nullptr,
                      SDL_FLIP_NONE);
  }
  ++current_.textures;
}

void SdlRenderBackend::DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                                const TextStyle& style) {
  // A call counts once however many lines or layers it drew, and not at all if it drew none.
  if (text_->Draw(utf8, box, rotationDegrees, style) > 0) ++current_.texts;
}

SizeF SdlRenderBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  return text_->Measure(utf8, style);
}

RectF SdlRenderBackend::TextDrawnBounds(std::string_view utf8, const RectF& box,
                                        float rotationDegrees, const TextStyle& style) {
  // Runs the same layout as drawing, without copying to the target; it may still render lines into
  // the text cache.
  return text_->Bounds(utf8, box, rotationDegrees, style);
}

// Reads the current target back, so a window's frame has to be captured before it is presented.
// Any failure gives an empty result.
std::vector<std::uint8_t> SdlRenderBackend::CapturePng() {
  const OutputSize size = GetOutputSize();
  if (size.width <= 0 || size.height <= 0) return {};
  SDL_Surface* pixels =
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (pixels == nullptr) return {};
  std::vector<std::uint8_t> png;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels,
                           pixels->pitch) == 0) {
    // What was on screen is opaque whatever the target's alpha channel holds.
    auto* bytes = static_cast<std::uint8_t*>(pixels->pixels);
    for (int y = 0; y < size.height; ++y) {
      // Rows are stepped by pitch, which may be more than width * 4.
      std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
      for (int x = 0; x < size.width; ++x) row[x * 4 + 3] = 255;
    }
    png = EncodePng(pixels);
  }
  SDL_FreeSurface(pixels);
  return png;
}

void SdlRenderBackend::EndFrame() {
  SDL_RenderPresent(renderer_);
  text_->EndFrame();
  last_ = current_;
}

// Sends only the given rectangles where the picture is kept and there is a window; otherwise, as
// with an offscreen surface, it falls back to a full EndFrame.
void SdlRenderBackend::EndFrameChanged(std::span<const RectF> changed) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!keepsPicture_ || window == nullptr) {
    EndFrame();
    return;
  }
  // SDL's present would copy the whole window to the screen; only the changed part is sent.
  SDL_RenderFlush(renderer_);
  presented_.clear();
  for (const RectF& r : changed) {
    // The casts cut fractions off, so rectangles should already lie on whole pixels: x = 3.5 with
    // w = 2 would be sent as 3 to 5.
    presented_.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                          static_cast<int>(r.h)});
  }
  // With nothing changed the window is left alone, yet the frame still closes for the text and the
  // counts.
  if (!presented_.empty()) {
    SDL_UpdateWindowSurfaceRects(window, presented_.data(), static_cast<int>(presented_.size()));
  }
  text_->EndFrame();
  last_ = current_;
}

FrameStats SdlRenderBackend::GetFrameStats() const { return last_; }

bool SdlRenderBackend::HasFont() const { return text_->HasFont(); }

TextRenderer& SdlRenderBackend::Text() { return *text_; }

}  // namespace vantrel
