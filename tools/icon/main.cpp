// vantrel-icon DIR kName SIZE...: draws the game's icon in each size (pixels a side), as
// DIR/<n>x<n>/apps/kName.png, and as a scalable picture, DIR/scalable/apps/kName.svg: the
// layout of the hicolor icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "icon_picture.h"
#include "icon_svg.h"
#include "platform/media/font_locator.h"
#include "platform/media/png_encoding.h"
#include "platform/media/sdl_render_backend.h"

namespace {

using vantrel::Color;
using vantrel::RenderBackend;

constexpr int kLargestSize = 1024;
// Below this a digit is a blur of a few pixels; the smaller icons show colours only.
constexpr int kSmallestWithDigits = 48;
// The renderer draws hard edges; drawing this many times larger and averaging smooths them.
constexpr int kSupersampling = 4;

struct Pixels {
  int side = 0;
  std::vector<std::uint8_t> rgba;
};

// One frame of the backend read back as RGBA bytes.
template <typename Draw>
std::optional<Pixels> Capture(RenderBackend& backend, Draw draw) {
  backend.BeginFrame({0, 0, 0, 255});
  draw(backend);
  const std::vector<std::uint8_t> png = backend.CapturePng();
  backend.EndFrame();
  if (png.empty()) return std::nullopt;
  SDL_Surface* decoded =
      IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (decoded == nullptr) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr) return std::nullopt;
  Pixels pixels;
  pixels.side = rgba->w;
  pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4,
              pixels.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

// Each block of factor x factor pixels becomes one: its alpha the share of the block the icon
// covers, its colour the average over the covered part (so edges do not darken towards the
// black the picture was drawn on).
Pixels Reduce(const Pixels& picture, const Pixels& coverage, int factor) {
  Pixels out;
  out.side = picture.side / factor;
  out.rgba.assign(static_cast<std::size_t>(out.side) * out.side * 4, 0);
  for (int y = 0; y < out.side; ++y) {
    for (int x = 0; x < out.side; ++x) {
      double covered = 0.0;
      double sum[3] = {0.0, 0.0, 0.0};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const std::size_t at =
              (static_cast<std::size_t>(y * factor + dy) * picture.side + (x * factor + dx)) * 4;
          const double share = coverage.rgba[at] / 255.0;
          covered += share;
          for (int c = 0; c < 3; ++c) sum[c] += picture.rgba[at + c] * share;
        }
      }
      std::uint8_t* pixel = &out.rgba[(static_cast<std::size_t>(y) * out.side + x) * 4];
      if (covered > 0.0) {
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(sum[c] / covered + 0.5);
      }
      pixel[3] = static_cast<std::uint8_t>(covered * 255.0 / (factor * factor) + 0.5);
    }
  }
  return out;
}

bool WritePng(const Pixels& pixels, const std::filesystem::path& file) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.side,
                                         pixels.side, 32, pixels.side * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const std::vector<std::uint8_t> png = vantrel::EncodePng(surface);
  SDL_FreeSurface(surface);
  if (png.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// One size: empty on success, else what went wrong.
std::string DrawSize(int size, const std::filesystem::path& file) {
  auto created =
      vantrel::SdlRenderBackend::CreateOffscreen(size * kSupersampling, size * kSupersampling);
  if (!created.backend) return created.error;
  vantrel::SdlRenderBackend& backend = *created.backend;
  const bool withDigits = size >= kSmallestWithDigits;
  if (withDigits && !backend.HasFont()) return "no font for the digits (fonts-dejavu-core)";
  const auto coverage = Capture(backend, vantrel::DrawIconCoverage);
  const auto picture =
      Capture(backend, [withDigits](RenderBackend& b) { vantrel::DrawIconPicture(b, withDigits); });
  if (!coverage || !picture) return "cannot read the drawing back";
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot create " + file.parent_path().string() + ": " + error.message();
  if (!WritePng(Reduce(*picture, *coverage, kSupersampling), file))
    return "cannot write " + file.string();
  return {};
}

// The scalable icon: empty on success, else what went wrong.
std::string WriteSvg(const std::filesystem::path& file) {
  // Where Debian's fonts-dejavu-core installs the face the game draws its digits with.
  const auto font = vantrel::FindFontFile("DejaVu Sans", true, "/usr/share/fonts/truetype/dejavu");
  if (!font) return "no font for the digits (fonts-dejavu-core)";
  const vantrel::IconSvgResult svg = vantrel::IconSvg(font->path);
  if (!svg.error.empty()) return svg.error;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return "cannot create " + file.parent_path().string() + ": " + error.message();
  std::ofstream out(file, std::ios::trunc);
  out << svg.svg;
  out.close();
  if (!out) return "cannot write " + file.string();
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: vantrel-icon DIR NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::string name = argv[2];
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) {
    const std::string text = argv[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 ||
        size > kLargestSize) {
      std::fprintf(stderr, "vantrel-icon: `%s` is not a size (1..%d)\n", text.c_str(),
                   kLargestSize);
      return 2;
    }
    sizes.push_back(size);
  }
  for (const int size : sizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path file = dir / folder / "apps" / (name + ".png");
    if (const std::string error = DrawSize(size, file); !error.empty()) {
      std::fprintf(stderr, "vantrel-icon: %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
  }
  const std::filesystem::path svg = dir / "scalable" / "apps" / (name + ".svg");
  if (const std::string error = WriteSvg(svg); !error.empty()) {
    std::fprintf(stderr, "vantrel-icon: %s: %s\n", svg.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
