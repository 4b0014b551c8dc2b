#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/media/render_backend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vantrel {

class MappedFile;

// Text drawing with SDL2_ttf in DejaVu Sans. An upright line is rendered once into one
// picture of its underlay, outline and face in their colours, so that drawing it is a single
// copy; a turned line is kept in white (face and, when asked, outline) and tinted as it is
// drawn. Font sizes are rounded to a few steps and the texture scaled the rest of the way,
// so growing labels do not render a new texture each frame. The line cache is bounded, in lines and
// in the bytes of their pixels (a growing label leaves a trail of sizes behind it), and drops the
// least recently used entry; over the byte budget it still keeps what the last two frames drew,
// so a screen whose lines need more than the budget is not rendered anew every frame, but not
// the sizes and colours a growing, shrinking or fading label has left. An upright picture drawn at
// its own size keeps only its inked part (with a transparent pixel around it). Each font file is
// mapped once; per weight, one face draws the face of every size and one the outline of every size
// and width (both set when a line is rendered or measured): an open face costs a few hundred
// kilobytes, far more than rendering a line's glyphs again after a change.
class TextRenderer {
 public:
  static constexpr std::size_t kLineCacheCapacity = 512;
  // About what a game screen draws in a frame in a window of a thousand pixels by two thousand.
  static constexpr std::size_t kLineCacheBytes = 1u << 20;
  // Wrapped texts whose breaks are kept: a screen has a handful.
  static constexpr std::size_t kWrapCacheCapacity = 64;

  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when DejaVu Sans or SDL2_ttf is missing; text then draws nothing.
  bool HasFont() const;

  // Returns the number of textures drawn.
  int Draw(std::string_view utf8, const RectF& box, float rotationDegrees, const TextStyle& style);
  SizeF Measure(std::string_view utf8, const TextStyle& style);
  // Where Draw would copy the text's pictures, in output pixels (renders lines not yet
  // cached, as drawing would).
  RectF Bounds(std::string_view utf8, const RectF& box, float rotationDegrees,
               const TextStyle& style);
  // The code points of the text the font has no glyph for, in order (line breaks aside);
  // every code point of it when there is no font.
  std::vector<char32_t> MissingGlyphs(std::string_view utf8);

  // On: an upright picture drawn at another size than its own is scaled once into a picture
  // of that size, which is then copied pixel for pixel. A clip then cuts it exactly as it
  // cuts the whole, which partial redraws need; and a still scene copies without scaling.
  void SetPrescale(bool on) { prescale_ = on; }
  // Whether a clip cuts a text drawn this way exactly where it cuts the text drawn whole.
  bool ClipCutsExactly(float rotationDegrees) const { return prescale_ && rotationDegrees == 0.0f; }

  // A new frame starts: what the last one drew is what this one most likely draws again.
  void BeginFrame();
  // The frame is shown: what is measured from now on is for the next one.
  void EndFrame();

  std::size_t CachedLineCount() const;
  // The pixels of the cached lines, four bytes each.
  std::size_t CachedLineBytes() const { return lineBytes_; }
  std::size_t OpenFaceCount() const { return faces_.size(); }
  // The lines rendered since the start, each time one was not in the cache.
  std::size_t RenderedLineCount() const { return renderedLines_; }
  // The texts broken into lines since the start, each time its breaks were not kept.
  std::size_t WrappedTextCount() const { return wrappedTexts_; }

 private:
  // White face and outline textures, tinted when drawn; or, for an upright line, one
  // picture of its underlay, outline and face in their colours (`face`, with the face's
  // own width and top-left corner inside it in textW and origin).
  struct Line {
    SDL_Texture* face = nullptr;
    SDL_Texture* outline = nullptr;
    int faceW = 0, faceH = 0, outlineW = 0, outlineH = 0;
    int textW = 0;
    // The face's top-left corner inside the box of the picture's layers, and where the kept
    // picture lies inside that box (an upright picture keeps only its inked part).
    int originX = 0, originY = 0;
    int cutX = 0, cutY = 0;
    // The upright picture scaled to the size it was last drawn at (see ScaledPicture).
    SDL_Texture* scaled = nullptr;
    int scaledW = 0, scaledH = 0;
  };
  struct LineEntry {
    std::string key;
    // The key's first characters, which name the text and its weight whatever its size and
    // colours.
    std::size_t family = 0;
    Line line;
    std::uint64_t frame = 0;  // the last frame it was drawn in
    // The last frame it was used for: measures taken after a frame ends are for the next.
    std::uint64_t usedFor = 0;
    // Rendered while the same text was shown at another size or in other colours, or left
    // behind by such a line.
    bool moving = false;
  };
  // A face draws outlines or faces only, whatever width and size it is set to now.
  struct Face {
    bool bold = false;
    int outline = 0;
    int size = 0;
    TTF_Font* font = nullptr;
  };

  // Draws the text, or with `bounds` only takes in where it would draw.
  int Lay(std::string_view utf8, const RectF& box, float rotationDegrees, const TextStyle& style,
          RectF* bounds);
  TTF_Font* GetFont(bool bold, int size, int outline);
  // The line height of a weight and size, kept so that drawing cached lines never has to
  // set a face's size again; 0 when no font opens.
  int LineSkip(bool bold, int size);
  Line* GetLine(std::string_view text, bool bold, int size, int outline);
  // The lines of the text broken to `maxWidth` at a weight and size. Measuring the pieces
  // shapes them, far dearer than a look-up, and a frame drawn in parts lays a text once for
  // each part it reaches: the breaks are kept, as each line's offset and length in the text.
  std::vector<std::string_view> WrappedLines(std::string_view utf8, float maxWidth, bool bold,
                                             int size);
  Line* GetPicture(std::string_view text, const TextStyle& style, int size, int outline,
                   float scale);
  // The cached line, now the most recently drawn.
  Line* Touch(std::list<LineEntry>::iterator entry);
  Line* Keep(std::string key, std::size_t family, const Line& line);
  std::list<LineEntry>::iterator Drop(std::list<LineEntry>::iterator entry);
  // The frame that drawing or measuring now is for.
  std::uint64_t PreparedFrame() const;
  static std::size_t LineBytes(const Line& line);
  void FreeLine(Line& line);
  // The line's picture at w x h pixels, made when its size changed; null when it cannot be.
  SDL_Texture* ScaledPicture(Line& line, int w, int h);

  SDL_Renderer* renderer_;
  bool ttfStarted_ = false;
  std::unique_ptr<MappedFile> regularFile_;
  std::unique_ptr<MappedFile> boldFile_;
  // The bold file, or the regular one where there is no bold.
  const MappedFile* bold_ = nullptr;
  std::list<LineEntry> lines_;
  std::size_t lineBytes_ = 0;
  std::uint64_t frame_ = 0;
  bool frameOver_ = false;
  std::size_t renderedLines_ = 0;
  bool prescale_ = false;
  std::unordered_map<std::string_view, std::list<LineEntry>::iterator> lineIndex_;
  std::vector<Face> faces_;
  std::unordered_map<int, int> lineSkips_;
  std::unordered_map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> wraps_;
  std::size_t wrappedTexts_ = 0;
};

// The size fonts are opened at for a requested pixel size.
int QuantizedFontSize(float pixelSize);

}  // namespace vantrel
