#include "platform/media/sdl_render_backend.h"

#include <SDL.h>

#include "platform/media/png_encoding.h"
#include "platform/media/rounded_rect.h"

namespace vantrel {

SdlBackendResult SdlRenderBackend::CreateForRenderer(SDL_Renderer* renderer) {
  if (renderer == nullptr) return {nullptr, "no renderer"};
  return {std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr)), {}};
}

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
}

SdlRenderBackend::~SdlRenderBackend() {
  text_.reset();
  for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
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

void SdlRenderBackend::BeginFrame(Color clear) {
  current_ = {};
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::FillRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                       Color color) {
  if (rect.w <= 0.0f || rect.h <= 0.0f || color.a == 0) return;
  const auto outline = RoundedRectOutline(rect, radius, rotationDegrees);
  const SDL_Color c{color.r, color.g, color.b, color.a};
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(outline.size() + 1);
  vertices.push_back({{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, c, {0.0f, 0.0f}});
  for (const PointF& p : outline) vertices.push_back({{p.x, p.y}, c, {0.0f, 0.0f}});
  std::vector<int> indices;
  const int n = static_cast<int>(outline.size());
  indices.reserve(static_cast<std::size_t>(n) * 3);
  for (int i = 0; i < n; ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    indices.push_back(1 + (i + 1) % n);
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  ++current_.rects;
}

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
  SDL_RenderCopyExF(renderer_, found->second, nullptr, &dst, rotationDegrees, nullptr,
                    SDL_FLIP_NONE);
  ++current_.textures;
}

void SdlRenderBackend::DrawText(std::string_view utf8, const RectF& box, float rotationDegrees,
                                const TextStyle& style) {
  if (text_->Draw(utf8, box, rotationDegrees, style) > 0) ++current_.texts;
}

SizeF SdlRenderBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  return text_->Measure(utf8, style);
}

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
  last_ = current_;
}

FrameStats SdlRenderBackend::GetFrameStats() const { return last_; }

bool SdlRenderBackend::HasFont() const { return text_->HasFont(); }

TextRenderer& SdlRenderBackend::Text() { return *text_; }

}  // namespace vantrel
