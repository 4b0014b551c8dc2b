#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/render_backend.h"
#include "platform/media/text_renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vantrel {

class SdlRenderBackend;

struct SdlBackendResult {
  std::unique_ptr<SdlRenderBackend> backend;
  std::string error;
};

// Draws with an SDL2 renderer: upright rounded rectangles as plain rectangles with corners
// from cached quarter discs (the renderer's fastest paths), turned ones as triangle fans,
// textures, and text through TextRenderer.
class SdlRenderBackend final : public RenderBackend {
 public:
  // In a large window a growing tile's trail of corner radii would be a megabyte of discs:
  // past this many bytes, only the discs of this frame and the last stay.
  static constexpr std::size_t kDiscCacheBytes = 256u << 10;

  // Draws through a renderer owned by someone else (the window), which must outlive this.
  static SdlBackendResult CreateForRenderer(SDL_Renderer* renderer);
  // A software renderer on a surface of its own: needs no display, and can be captured.
  static SdlBackendResult CreateOffscreen(int width, int height);

  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  OutputSize GetOutputSize() const override;
  void BeginFrame(Color clear) override;
  void SetClipRect(const std::optional<RectF>& rect) override;
  void FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                       Color color) override;
  TextureId CreateTexture(std::span<const std::uint8_t> rgba, int width, int height) override;
  void DestroyTexture(TextureId id) override;
  void DrawTexture(TextureId id, const RectF& rect, float rotationDegrees, Color tint) override;
  void DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                const TextStyle& style) override;
  SizeF MeasureText(std::string_view utf8, const TextStyle& style) override;
  RectF TextDrawnBounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                        const TextStyle& style) override;
  bool ClipCutsTextExactly(float rotationDegrees) const override {
    return text_->ClipCutsExactly(rotationDegrees);
  }
  std::vector<std::uint8_t> CapturePng() override;
  void EndFrame() override;
  bool KeepsPicture() const override { return keepsPicture_; }
  void BeginFrameOverLast() override;
  void EndFrameChanged(std::span<const RectF> changed) override;
  FrameStats GetFrameStats() const override;

  bool HasFont() const;
  TextRenderer& Text();
  // The pixels of the cached corner discs, four bytes each.
  std::size_t CachedDiscBytes() const { return discBytes_; }

 private:
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* ownedSurface);
  void FillUpright(const RectF& rect, float radius, Color color);
  void FillFan(const RectF& rect, float radius, float rotationDegrees, Color color);
  // A white disc of that radius in whole pixels, its edge smoothed; cached.
  SDL_Texture* Disc(int radius);

  SDL_Renderer* renderer_;
  SDL_Surface* ownedSurface_;
  std::unique_ptr<TextRenderer> text_;
  std::unordered_map<TextureId, SDL_Texture*> textures_;
  TextureId nextTexture_ = 1;
  struct CachedDisc {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
    std::uint64_t frame = 0;  // the last frame it was drawn in
  };
  static std::size_t DiscBytes(int radius);
  std::unordered_map<int, CachedDisc> discs_;
  std::uint64_t discUses_ = 0;
  std::size_t discBytes_ = 0;
  std::uint64_t frame_ = 0;
  // SDL's own renderer draws into memory that stays as it was between frames.
  bool keepsPicture_ = false;
  std::vector<SDL_Rect> presented_;
  FrameStats current_;
  FrameStats last_;
};

}  // namespace vantrel
