#include "platform/media/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/files/mapped_file.h"
#include "platform/log/log.h"
#include "platform/media/draw_bounds.h"
#include "platform/media/font_locator.h"
#include "platform/media/text_lines.h"
#include "platform/text/utf8.h"

namespace vantrel {

namespace {

constexpr const char* kFamily = "DejaVu Sans";
// Where Debian's fonts-dejavu-core installs it.
constexpr const char* kFamilyFolder = "/usr/share/fonts/truetype/dejavu";
constexpr int kMaxFontSize = 512;
// In a line's key, what follows this mark changes as a label grows, shrinks or fades (its
// size, the outline and underlay offsets, which scale with it, and its colours); what comes
// before is its text and weight.
constexpr char kSizeMark = '\x1d';
// A missing or unreadable font is only logged; the null result is what HasFont and the bold
// fallback go by.
std::unique_ptr<MappedFile> LoadFamily(bool bold) {
  const auto file = FindFontFile(kFamily, bold, kFamilyFolder);
  if (!file) {
    LogWarning(std::string("Font not found: ") + kFamily + (bold ? " Bold" : ""));
    return nullptr;
  }
  MappedFile::Result mapped = MappedFile::Open(file->path);
  if (!mapped.file) LogWarning("Font not read: " + mapped.error);
  // The move is needed: a member of a local is not moved from on return by itself, and a
  // unique_ptr cannot be copied.
  return std::move(mapped.file);
}

// A line's coverage as TTF renders it: white, the ink in the alpha channel.
struct Coverage {
  // Owned, and freed by the destructor. A copy of the struct would free it a second time, so
  // layers hold pointers instead.
  SDL_Surface* surface = nullptr;
  int x = 0;  // where it lies, relative to the face's top-left corner
  int y = 0;
  ~Coverage() {
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  // The pixels of one row; the ink of each is its top byte.
  const std::uint32_t* Row(int py) const {
    // Steps in bytes by the pitch, since a row may be longer than its pixels.
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) +
        static_cast<std::ptrdiff_t>(py) * surface->pitch);
  }
};

// One coverage laid down in one colour, shifted by dx and dy on top of its own position. The
// coverage is borrowed and must live until Compose returns.
struct Layer {
  const Coverage* coverage;
  int dx;
  int dy;
  Color color;
};

// lround for a value in [0, 255], without the library call: in double, adding the half is
// exact for any float, so the result is the same.
std::uint8_t RoundToByte(float value) {
  // 127.5 gives 128 and 254.4 gives 254; the cast cuts off what is left after adding the half.
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(value) + 0.5));
}

// A layer as the sums below use it: where it lies in the picture, its colour, and for
// each coverage value the opacity it lays down and the share of what is under it it keeps.
struct Paint {
  const Coverage* coverage;
  int x;
  int y;
  float rgb[3];
  // Indexed by the ink byte, so the inner loop looks its factors up instead of dividing for each
  // pixel.
  std::array<float, 256> alpha;
  std::array<float, 256> keep;
};

// A composed picture: the texture (null when nothing could be made or, with `empty`, when no
// pixel of it has ink), its size, the face's top-left corner inside the whole box of the
// layers, and where the texture lies inside that box.
struct Composed {
  SDL_Texture* texture = nullptr;
  bool empty = false;
  int width = 0, height = 0;
  int originX = 0, originY = 0;
  int cutX = 0, cutY = 0;
};

// A rectangle of the picture, in its pixels.
struct PictureArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The layers one over the other (straight alpha in, straight alpha out), in a picture that
// holds them all. The sums are made a row at a time, in floats, layer after layer, so that
// only one row of them is ever held. With `cut`, only the part of the picture some layer
// inks is made and kept, with a transparent pixel around it (so that a smoothing copy samples
// its edge as it sampled the whole box): a large label is mostly the transparent room above
// and below its glyphs, which a copy at the picture's own size leaves as it was anyway.
Composed Compose(SDL_Renderer* renderer, const std::vector<Layer>& layers, bool cut) {
  int minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (const Layer& l : layers) {
    const int x0 = l.coverage->x + l.dx;
    const int y0 = l.coverage->y + l.dy;
    const int x1 = x0 + l.coverage->surface->w;
    const int y1 = y0 + l.coverage->surface->h;
    minX = any ? std::min(minX, x0) : x0;
    minY = any ? std::min(minY, y0) : y0;
    maxX = any ? std::max(maxX, x1) : x1;
    maxY = any ? std::max(maxY, y1) : y1;
    any = true;
  }
  if (!any || maxX <= minX || maxY <= minY) return {};
  const int w = maxX - minX;
  const int h = maxY - minY;

  std::vector<Paint> paints(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const Layer& l = layers[i];
    Paint& paint = paints[i];
    paint.coverage = l.coverage;
    paint.x = l.coverage->x + l.dx - minX;
    paint.y = l.coverage->y + l.dy - minY;
    const float alpha = static_cast<float>(l.color.a) / 255.0f;
    paint.rgb[0] = static_cast<float>(l.color.r) / 255.0f;
    paint.rgb[1] = static_cast<float>(l.color.g) / 255.0f;
    paint.rgb[2] = static_cast<float>(l.color.b) / 255.0f;
    for (int c = 0; c < 256; ++c) {
      paint.alpha[c] = static_cast<float>(c) / 255.0f * alpha;
      paint.keep[c] = 1.0f - paint.alpha[c];
    }
  }

  Composed composed;
  composed.originX = -minX;
  composed.originY = -minY;
  PictureArea kept{0, 0, w, h};
  if (cut) {
    // Where any layer lays down some opacity; everything else stays transparent.
    int left = w, right = -1, top = h, bottom = -1;
    for (const Paint& paint : paints) {
      const SDL_Surface* surface = paint.coverage->surface;
      for (int sy = 0; sy < surface->h; ++sy) {
        const std::uint32_t* coverage = paint.coverage->Row(sy);
        for (int x = 0; x < surface->w; ++x) {
          if (paint.alpha[coverage[x] >> 24] <= 0.0f) continue;
          left = std::min(left, paint.x + x);
          right = std::max(right, paint.x + x);
          top = std::min(top, paint.y + sy);
          bottom = std::max(bottom, paint.y + sy);
        }
      }
    }
    if (right < 0) {
      composed.empty = true;
      return composed;
    }
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(w - 1, right + 1);
    bottom = std::min(h - 1, bottom + 1);
    kept = {left, top, right - left + 1, bottom - top + 1};
  }

  // Premultiplied while the layers add up.
  std::vector<float> sums(static_cast<std::size_t>(w) * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(kept.w) * 4;
  // Left uninitialised (every row is written below); make_unique_for_overwrite says the same
  // but older libc++ (the browser build's) lacks it.
  const std::unique_ptr<std::uint8_t[]> rgba(
      new std::uint8_t[rowBytes * static_cast<std::size_t>(kept.h)]);
  for (int y = kept.y; y < kept.y + kept.h; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (const Paint& paint : paints) {
      const SDL_Surface* surface = paint.coverage->surface;
      const int sy = y - paint.y;
      if (sy < 0 || sy >= surface->h) continue;
      const std::uint32_t* coverage = paint.coverage->Row(sy);
      float* row = sums.data() + static_cast<std::size_t>(paint.x) * 4;
      for (int x = 0; x < surface->w; ++x) {
        const std::uint32_t ink = coverage[x] >> 24;
        const float a = paint.alpha[ink];
        if (a <= 0.0f) continue;
        const float keep = paint.keep[ink];
        float* d = row + static_cast<std::size_t>(x) * 4;
        for (int c = 0; c < 3; ++c) d[c] = paint.rgb[c] * a + d[c] * keep;
        d[3] = a + d[3] * keep;
      }
    }
    std::uint8_t* out = rgba.get() + static_cast<std::size_t>(y - kept.y) * rowBytes;
    const float* in = sums.data() + static_cast<std::size_t>(kept.x) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      const float a = in[i + 3];
      if (a <= 0.0f) {
        std::fill_n(out + i, 4, std::uint8_t{0});
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        out[i + c] = RoundToByte(std::clamp(in[i + c] / a, 0.0f, 1.0f) * 255.0f);
      }
      out[i + 3] = RoundToByte(std::clamp(a, 0.0f, 1.0f) * 255.0f);
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kept.w, kept.h);
  if (texture == nullptr) return {};
  if (SDL_UpdateTexture(texture, nullptr, rgba.get(), kept.w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  composed.texture = texture;
  composed.width = kept.w;
  composed.height = kept.h;
  composed.cutX = kept.x;
  composed.cutY = kept.y;
  return composed;
}

// Four raw bytes for each colour, a fixed length, so that colours in a row need no separator. A
// byte may be zero, which std::string holds like any other.
void AppendColor(std::string& key, Color c) {
  key += static_cast<char>(c.r);
  key += static_cast<char>(c.g);
  key += static_cast<char>(c.b);
  key += static_cast<char>(c.a);
}

// Rendered in white so that colour modulation can give the copy any tint, and one texture serves
// text of every colour.
SDL_Texture* WhiteTexture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int* w,
                          int* h) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  *w = surface->w;
  *h = surface->h;
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// Off by no more than this, a text is drawn at the size it was rendered: a copy pixel for
// pixel is far cheaper than a scaled one, and the difference does not show.
constexpr float kUnscaledTolerance = 0.02f;

// Takes in the rectangle.
void Grow(RectF& bounds, const RectF& r) {
  if (bounds.w <= 0.0f && bounds.h <= 0.0f) {
    bounds = r;
    return;
  }
  const float left = std::min(bounds.x, r.x);
  const float top = std::min(bounds.y, r.y);
  bounds = {left, top, std::max(bounds.x + bounds.w, r.x + r.w) - left,
            std::max(bounds.y + bounds.h, r.y + r.h) - top};
}

void DrawTinted(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, double angle,
                const SDL_FPoint& pivot, Color color) {
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (angle == 0.0) {
    // The turning copy makes a scratch copy of the texture each time in software.
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    return;
  }
  // SDL takes the centre relative to dst, while the pivot is in output coordinates: a pivot at
  // (100, 50) and a dst at (80, 40) give (20, 10). Sharing one pivot makes the lines of a text
  // turn as a block.
  const SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, &center, SDL_FLIP_NONE);
}

}  // namespace

int QuantizedFontSize(float pixelSize) {
  const int rounded = static_cast<int>(std::lround(pixelSize));
  if (rounded <= 48) return std::clamp(rounded, 1, 48);
  return std::min(kMaxFontSize, static_cast<int>(std::lround(pixelSize / 2.0f)) * 2);
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    LogWarning(std::string("SDL_ttf did not start: ") + TTF_GetError());
    // Both files stay null here, HasFont is false, and the drawing and measuring calls return
    // early.
    return;
  }
  ttfStarted_ = true;
  regularFile_ = LoadFamily(false);
  boldFile_ = LoadFamily(true);
  // A borrowed pointer: without a bold file, bold text is drawn with the regular one.
  bold_ = boldFile_ ? boldFile_.get() : regularFile_.get();
}

// Textures and fonts go before TTF_Quit, which must come last of the three. The mapped files are
// members and are released after this body, so the memory the fonts read from outlives them.
TextRenderer::~TextRenderer() {
  for (auto& entry : lines_) FreeLine(entry.line);
  for (const Face& face : faces_) TTF_CloseFont(face.font);
  if (ttfStarted_) TTF_Quit();
}

// The regular file decides; a bold file alone does not count as a font.
bool TextRenderer::HasFont() const { return ttfStarted_ && regularFile_ != nullptr; }

std::size_t TextRenderer::CachedLineCount() const { return lines_.size(); }

namespace {

std::size_t PixelBytes(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

}  // namespace

std::size_t TextRenderer::LineBytes(const Line& line) {
  return PixelBytes(line.faceW, line.faceH) + PixelBytes(line.outlineW, line.outlineH) +
         PixelBytes(line.scaledW, line.scaledH);
}

void TextRenderer::FreeLine(Line& line) {
  lineBytes_ -= LineBytes(line);
  if (line.face != nullptr) SDL_DestroyTexture(line.face);
  if (line.outline != nullptr) SDL_DestroyTexture(line.outline);
  if (line.scaled != nullptr) SDL_DestroyTexture(line.scaled);
  line = {};
}

SDL_Texture* TextRenderer::ScaledPicture(Line& line, int w, int h) {
  if (line.scaled != nullptr && line.scaledW == w && line.scaledH == h) return line.scaled;
  if (line.scaled != nullptr) SDL_DestroyTexture(line.scaled);
  lineBytes_ -= PixelBytes(line.scaledW, line.scaledH);
  line.scaled = nullptr;
  line.scaledW = 0;
  line.scaledH = 0;
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Texture* scaled =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (scaled == nullptr) return nullptr;
  // The renderer keeps the window's clip and viewport while it draws into the picture.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool made = SDL_SetRenderTarget(renderer_, scaled) == 0;
  if (made) {
    SDL_SetTextureBlendMode(line.face, SDL_BLENDMODE_NONE);
    made = SDL_RenderCopy(renderer_, line.face, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(line.face, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(renderer_, target);
  if (!made) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
  line.scaled = scaled;
  line.scaledW = w;
  line.scaledH = h;
  lineBytes_ += PixelBytes(w, h);
  return scaled;
}

// Keeps at most four open fonts, plain and outlined for each weight, and changes their size and
// outline on request. The font returned is therefore set as asked only until the next call for the
// same weight and kind. Plain and outlined are kept apart, so a line that needs both does not
// switch one font back and forth.
TTF_Font* TextRenderer::GetFont(bool bold, int size, int outline) {
  for (Face& face : faces_) {
    if (face.bold != bold || (face.outline > 0) != (outline > 0)) continue;
    // Set only when it differs, because a change makes SDL_ttf drop the glyphs it has already
    // rendered.
    if (face.outline != outline) {
      TTF_SetFontOutline(face.font, outline);
      face.outline = outline;
    }
    if (face.size != size) {
      // On failure face.size keeps its old value, so the next request tries again.
      if (TTF_SetFontSize(face.font, size) != 0) {
        LogWarning(std::string("Font size not set: ") + TTF_GetError());
        return nullptr;
      }
      face.size = size;
    }
    return face.font;
  }
  // Needs a loaded regular file; Draw, Measure and MissingGlyphs check HasFont before they get
  // here.
  const std::span<const std::byte> data = (bold ? bold_ : regularFile_.get())->bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  // SDL reads from the mapped bytes without copying them, so the file must stay mapped while the
  // font is open. The 1 hands rw to SDL_ttf, which closes it even when opening fails.
  TTF_Font* font = rw == nullptr ? nullptr : TTF_OpenFontRW(rw, 1, size);
  if (font == nullptr) {
    LogWarning(std::string("Font did not open: ") + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(font, outline);
  faces_.push_back({bold, outline, size, font});
  return font;
}

int TextRenderer::LineSkip(bool bold, int size) {
  // Sizes go up to 512 and stay clear of bit 16, which marks bold: bold at 40 has the key 65536 +
  // 40 = 65576.
  const int key = (bold ? 1 << 16 : 0) | size;
  if (const auto found = lineSkips_.find(key); found != lineSkips_.end()) return found->second;
  TTF_Font* font = GetFont(bold, size, 0);
  // Not cached, so a later call may succeed; Draw takes 0 as nothing to draw.
  if (font == nullptr) return 0;
  const int skip = TTF_FontLineSkip(font);
  lineSkips_.emplace(key, skip);
  return skip;
}

TextRenderer::Line* TextRenderer::GetLine(std::string_view text, bool bold, int size, int outline) {
  std::string key(text);
  key += '\x1f';
  key += bold ? 'b' : 'r';
  const std::size_t family = key.size();
  key += kSizeMark + std::to_string(size) + ',' + std::to_string(outline);
  if (const auto found = lineIndex_.find(key); found != lineIndex_.end())
    return Touch(found->second);

  Line line;
  TTF_Font* faceFont = GetFont(bold, size, 0);
  if (faceFont == nullptr) return nullptr;
  const std::string textCopy(text);
  line.face = WhiteTexture(renderer_, faceFont, textCopy, &line.faceW, &line.faceH);
  if (line.face == nullptr) return nullptr;
  line.textW = line.faceW;
  if (outline > 0) {
    if (TTF_Font* outlineFont = GetFont(bold, size, outline)) {
      line.outline = WhiteTexture(renderer_, outlineFont, textCopy, &line.outlineW, &line.outlineH);
    }
  }
  return Keep(std::move(key), family, line);
}

TextRenderer::Line* TextRenderer::GetPicture(std::string_view text, const TextStyle& style,
                                             int size, int outline, float scale) {
  // The underlay's offset in the picture's own pixels.
  const int udx = static_cast<int>(std::lround(style.underlayOffset.x / scale));
  const int udy = static_cast<int>(std::lround(style.underlayOffset.y / scale));
  std::string key(text);
  key += '\x1e';
  key += style.bold ? 'b' : 'r';
  // Copied at its own size, the picture keeps only its ink; scaled, its whole box, so that
  // the scaling samples it as before.
  const bool cut = scale == 1.0f;
  key += cut ? 'c' : 'w';
  const std::size_t family = key.size();
  key += kSizeMark + std::to_string(size) + ',' + std::to_string(outline) + ',' +
         std::to_string(udx) + ',' + std::to_string(udy);
  AppendColor(key, style.face);
  AppendColor(key, style.outline);
  AppendColor(key, style.underlay);
  if (const auto found = lineIndex_.find(key); found != lineIndex_.end())
    return Touch(found->second);

  const std::string textCopy(text);
  const SDL_Color white{255, 255, 255, 255};
  TTF_Font* faceFont = GetFont(style.bold, size, 0);
  if (faceFont == nullptr) return nullptr;
  Coverage face;
  face.surface = TTF_RenderUTF8_Blended(faceFont, textCopy.c_str(), white);
  if (face.surface == nullptr) return nullptr;
  Coverage edge;
  if (outline > 0) {
    if (TTF_Font* outlineFont = GetFont(style.bold, size, outline)) {
      edge.surface = TTF_RenderUTF8_Blended(outlineFont, textCopy.c_str(), white);
      edge.x = -outline;
      edge.y = -outline;
    }
  }
  // Back to front, as the tinted copies were drawn.
  std::vector<Layer> layers;
  if (style.underlay.a > 0) {
    if (edge.surface != nullptr) layers.push_back({&edge, udx, udy, style.underlay});
    layers.push_back({&face, udx, udy, style.underlay});
  }
  if (edge.surface != nullptr && style.outline.a > 0)
    layers.push_back({&edge, 0, 0, style.outline});
  if (style.face.a > 0) layers.push_back({&face, 0, 0, style.face});
  if (layers.empty()) return nullptr;

  const Composed composed = Compose(renderer_, layers, cut);
  if (composed.texture == nullptr && !composed.empty) return nullptr;
  Line line;
  line.textW = face.surface->w;
  line.face = composed.texture;
  line.faceW = composed.width;
  line.faceH = composed.height;
  line.originX = composed.originX;
  line.originY = composed.originY;
  line.cutX = composed.cutX;
  line.cutY = composed.cutY;
  return Keep(std::move(key), family, line);
}

void TextRenderer::BeginFrame() {
  ++frame_;
  frameOver_ = false;
}

void TextRenderer::EndFrame() { frameOver_ = true; }

std::uint64_t TextRenderer::PreparedFrame() const { return frameOver_ ? frame_ + 1 : frame_; }

TextRenderer::Line* TextRenderer::Touch(std::list<LineEntry>::iterator entry) {
  lines_.splice(lines_.begin(), lines_, entry);
  entry->frame = frame_;
  entry->usedFor = PreparedFrame();
  return &entry->line;
}

TextRenderer::Line* TextRenderer::Keep(std::string key, std::size_t family, const Line& line) {
  ++renderedLines_;
  const std::uint64_t now = PreparedFrame();
  const std::string_view look(key.data(), family);
  // A line of the same text at another size or in other colours, used for this frame or the
  // last: the label is growing, shrinking or fading, and what it leaves is not drawn again.
  bool moving = false;
  for (LineEntry& entry : lines_) {
    if (entry.usedFor + 1 >= now && entry.family == family &&
        std::string_view(entry.key.data(), entry.family) == look) {
      entry.moving = true;
      moving = true;
    }
  }
  lineBytes_ += LineBytes(line);
  lines_.push_front({std::move(key), family, line, frame_, now, moving});
  lineIndex_.emplace(lines_.front().key, lines_.begin());
  while (lines_.size() > kLineCacheCapacity) Drop(std::prev(lines_.end()));
  // The new line stays whatever its size: it is about to be drawn. Over the byte budget, a
  // line drawn in this frame or the one before stays too: the next frame most likely draws
  // it again, and rendering a screen's lines anew every frame would cost far more than
  // their pixels. Not so a size a moving label has left behind: growing labels would
  // otherwise hold two frames' worth of pictures, which in a large window is megabytes.
  const auto evictable = [this, now](const LineEntry& entry) {
    const bool drawnLately = entry.frame + 1 >= frame_;
    return !drawnLately || (entry.moving && entry.usedFor < now);
  };
  auto it = lines_.end();
  while (lineBytes_ > kLineCacheBytes) {
    --it;
    if (it == lines_.begin()) break;
    if (evictable(*it)) it = Drop(it);
  }
  return &lines_.front().line;
}

std::list<TextRenderer::LineEntry>::iterator TextRenderer::Drop(
    std::list<LineEntry>::iterator entry) {
  lineIndex_.erase(entry->key);
  FreeLine(entry->line);
  return lines_.erase(entry);
}

int TextRenderer::Draw(std::string_view utf8, const RectF& box, float rotationDegrees,
                       const TextStyle& style) {
  return Lay(utf8, box, rotationDegrees, style, nullptr);
}

RectF TextRenderer::Bounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                           const TextStyle& style) {
  RectF bounds{box.x + box.w * 0.5f, box.y + box.h * 0.5f, 0.0f, 0.0f};
  Lay(utf8, box, rotationDegrees, style, &bounds);
  return bounds;
}

std::vector<std::string_view> TextRenderer::WrappedLines(std::string_view utf8, float maxWidth,
                                                         bool bold, int size) {
  std::string key(bold ? "b" : "r");
  key += std::to_string(size);
  key += ' ';
  // The width's exact bits: any other width may break elsewhere.
  std::uint32_t widthBits = 0;
  static_assert(sizeof widthBits == sizeof maxWidth);
  std::memcpy(&widthBits, &maxWidth, sizeof widthBits);
  key += std::to_string(widthBits);
  key += ' ';
  key += utf8;
  std::vector<std::string_view> lines;
  if (const auto found = wraps_.find(key); found != wraps_.end()) {
    for (const auto& [offset, length] : found->second) lines.push_back(utf8.substr(offset, length));
    return lines;
  }
  lines = WrapTextLines(utf8, maxWidth, [this, bold, size](std::string_view text) {
    int w = 0;
    int h = 0;
    if (TTF_Font* font = GetFont(bold, size, 0)) {
      TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    }
    return static_cast<float>(w);
  });
  ++wrappedTexts_;
  if (wraps_.size() >= kWrapCacheCapacity) wraps_.clear();
  std::vector<std::pair<std::size_t, std::size_t>> pieces;
  pieces.reserve(lines.size());
  for (const std::string_view line : lines) {
    // Every line lies in the text; an empty one may point anywhere.
    pieces.emplace_back(line.empty() ? 0 : static_cast<std::size_t>(line.data() - utf8.data()),
                        line.size());
  }
  wraps_.emplace(std::move(key), std::move(pieces));
  return lines;
}

int TextRenderer::Lay(std::string_view utf8, const RectF& box, float rotationDegrees,
                      const TextStyle& style, RectF* bounds) {
  if (!HasFont() || utf8.empty() || style.pixelSize <= 0.0f) return 0;
  const int size = QuantizedFontSize(style.pixelSize);
  float scale = style.pixelSize / static_cast<float>(size);
  if (std::fabs(scale - 1.0f) <= kUnscaledTolerance) scale = 1.0f;
  const int outline =
      style.outline.a > 0 || style.underlay.a > 0
          ? static_cast<int>(std::lround(std::max(0.0f, style.outlineWidth) / scale))
          : 0;
  const int skip = LineSkip(style.bold, size);
  if (skip == 0) return 0;

  const auto texts =
      style.wrap ? WrappedLines(utf8, box.w / scale, style.bold, size) : SplitTextLines(utf8);
  const float lineSkip = static_cast<float>(skip) * scale;
  const float blockH = lineSkip * static_cast<float>(texts.size());
  float top = box.y;
  if (style.vertical == VerticalAlign::Middle) top += (box.h - blockH) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top += box.h - blockH;
  const SDL_FPoint pivot{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
  const double angle = rotationDegrees;
  const float o = static_cast<float>(outline) * scale;

  int drawn = 0;
  const auto copy = [&](SDL_Texture* texture, const SDL_FRect& r, const SDL_FPoint& around,
                        Color color) {
    if (bounds != nullptr) {
      Grow(*bounds, RotatedBounds({r.x, r.y, r.w, r.h}, rotationDegrees, {around.x, around.y}));
    } else {
      DrawTinted(renderer_, texture, r, angle, around, color);
    }
    ++drawn;
  };
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    if (angle == 0.0) {
      Line* picture = GetPicture(texts[i], style, size, outline, scale);
      if (picture == nullptr || picture->face == nullptr) continue;
      const float w = static_cast<float>(picture->textW) * scale;
      float left = box.x;
      if (style.horizontal == HorizontalAlign::Center) left += (box.w - w) * 0.5f;
      if (style.horizontal == HorizontalAlign::Right) left += box.w - w;
      const float y = top + lineSkip * static_cast<float>(i);
      // Where the picture's whole box would lie; the kept part sits inside it.
      const float boxX = left - static_cast<float>(picture->originX) * scale;
      const float boxY = y - static_cast<float>(picture->originY) * scale;
      const auto place = [this, scale](float at, int cut) {
        // SDL's own renderer copies to whole pixels, cutting the place's fraction off: the cut
        // picture's pixels land where the whole one's did.
        return prescale_ && scale == 1.0f ? std::trunc(at) + static_cast<float>(cut)
                                          : at + static_cast<float>(cut) * scale;
      };
      const SDL_FRect rect{place(boxX, picture->cutX), place(boxY, picture->cutY),
                           static_cast<float>(picture->faceW) * scale,
                           static_cast<float>(picture->faceH) * scale};
      if (bounds != nullptr) {
        Grow(*bounds, {rect.x, rect.y, rect.w, rect.h});
      } else if (SDL_Texture* scaled = prescale_ && scale != 1.0f
                                           ? ScaledPicture(*picture, static_cast<int>(rect.w),
                                                           static_cast<int>(rect.h))
                                           : nullptr) {
        // Whole pixels, so that the renderer copies it as it is.
        const SDL_FRect at{std::floor(rect.x), std::floor(rect.y),
                           static_cast<float>(picture->scaledW),
                           static_cast<float>(picture->scaledH)};
        SDL_RenderCopyF(renderer_, scaled, nullptr, &at);
      } else {
        SDL_RenderCopyF(renderer_, picture->face, nullptr, &rect);
      }
      ++drawn;
      continue;
    }
    Line* line = GetLine(texts[i], style.bold, size, outline);
    if (line == nullptr) continue;
    const float w = static_cast<float>(line->faceW) * scale;
    const float h = static_cast<float>(line->faceH) * scale;
    float left = box.x;
    if (style.horizontal == HorizontalAlign::Center) left += (box.w - w) * 0.5f;
    if (style.horizontal == HorizontalAlign::Right) left += box.w - w;
    const float y = top + lineSkip * static_cast<float>(i);
    const SDL_FRect faceRect{left, y, w, h};
    SDL_FRect outlineRect{};
    if (line->outline != nullptr) {
      outlineRect = {left - o, y - o, static_cast<float>(line->outlineW) * scale,
                     static_cast<float>(line->outlineH) * scale};
    }

    if (style.underlay.a > 0) {
      const float dx = style.underlayOffset.x;
      const float dy = style.underlayOffset.y;
      const SDL_FPoint shiftedPivot{pivot.x + dx, pivot.y + dy};
      if (line->outline != nullptr) {
        const SDL_FRect r{outlineRect.x + dx, outlineRect.y + dy, outlineRect.w, outlineRect.h};
        copy(line->outline, r, shiftedPivot, style.underlay);
      }
      const SDL_FRect r{faceRect.x + dx, faceRect.y + dy, faceRect.w, faceRect.h};
      copy(line->face, r, shiftedPivot, style.underlay);
    }
    if (line->outline != nullptr && style.outline.a > 0) {
      copy(line->outline, outlineRect, pivot, style.outline);
    }
    if (style.face.a > 0) {
      copy(line->face, faceRect, pivot, style.face);
    }
  }
  return drawn;
}

SizeF TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
  if (!HasFont() || style.pixelSize <= 0.0f) return {};
  const int size = QuantizedFontSize(style.pixelSize);
  const float scale = style.pixelSize / static_cast<float>(size);
  TTF_Font* font = GetFont(style.bold, size, 0);
  if (font == nullptr) return {};
  // Splits at line breaks only, whatever style.wrap says. An empty text still has one line and so
  // the height of one.
  const auto texts = SplitTextLines(utf8);
  int widest = 0;
  for (const auto text : texts) {
    int w = 0;
    int h = 0;
    if (!text.empty() && TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) == 0) {
      widest = std::max(widest, w);
    }
  }
  // The outline adds its width on both sides, once for the whole block: a width of 1.5 adds 3 to
  // width and height.
  const float pad = 2.0f * std::max(0.0f, style.outlineWidth);
  return {
      static_cast<float>(widest) * scale + pad,
      static_cast<float>(TTF_FontLineSkip(font)) * scale * static_cast<float>(texts.size()) + pad};
}

std::vector<char32_t> TextRenderer::MissingGlyphs(std::string_view utf8) {
  std::vector<char32_t> missing;
  // Asks the regular face only. Without a font, every character but line breaks is reported, and
  // one that occurs twice is listed twice.
  TTF_Font* font = HasFont() ? GetFont(false, QuantizedFontSize(32.0f), 0) : nullptr;
  while (!utf8.empty()) {
    // At least one byte is taken each time, so the loop ends on malformed text too.
    const std::size_t length = std::max<std::size_t>(1, ValidUtf8SequenceLength(utf8));
    const auto lead = static_cast<unsigned char>(utf8[0]);
    // The shift leaves the payload bits of the lead byte. For E2 82 AC the length is 3 and the
    // mask 0x0F, giving 2; the next two bytes add six bits each, 130 and then 8364, which is
    // U+20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && i < utf8.size(); ++i) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    utf8.remove_prefix(std::min(length, utf8.size()));
    if (code == U'\n') continue;
    if (font == nullptr || TTF_GlyphIsProvided32(font, static_cast<Uint32>(code)) == 0) {
      missing.push_back(code);
    }
  }
  return missing;
}

}  // namespace vantrel
