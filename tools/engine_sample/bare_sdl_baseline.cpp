// The baseline the engine sample and the game are measured against: a window and a small
// picture drawn with nothing but SDL2, SDL2_ttf and SDL2_image. It shares no code with the
// engine on purpose, so the difference in start-up time, memory and idle cost is what the
// engine and the game cost.
//
//   bare_sdl_baseline [--frames N] [--screenshot out.png] [--size WxH] [--accelerated]
//                     [--idle]
//
// --frames N stops after N frames (0 runs until the window is closed or SIGINT or SIGTERM
// arrives); --size sets the window (default 540x960); --accelerated asks for the graphics
// card's renderer instead of the software one; --idle draws once and then only when the
// window asks (an exposure), waiting for events in between: the least a window at rest
// can cost. It prints first_frame_ms, the time from the start of main to the first frame.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Tile {
  float x, y, size;
  SDL_Color color;
  const char* digit;
};

void FillRounded(SDL_Renderer* renderer, float x, float y, float w, float h, float r,
                 SDL_Color color) {
  std::vector<SDL_Vertex> vertices;
  vertices.push_back({{x + w / 2, y + h / 2}, color, {0, 0}});
  const float corners[4][3] = {{x + w - r, y + r, -1.5707963f},
                               {x + w - r, y + h - r, 0.0f},
                               {x + r, y + h - r, 1.5707963f},
                               {x + r, y + r, 3.1415926f}};
  constexpr int kSegments = 8;
  for (const auto& c : corners) {
    for (int i = 0; i <= kSegments; ++i) {
      const float t = c[2] + 1.5707963f * static_cast<float>(i) / kSegments;
      vertices.push_back({{c[0] + r * std::cos(t), c[1] + r * std::sin(t)}, color, {0, 0}});
    }
  }
  std::vector<int> indices;
  const int n = static_cast<int>(vertices.size()) - 1;
  for (int i = 0; i < n; ++i) {
    indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void DrawLabel(SDL_Renderer* renderer, TTF_Font* font, const char* text, float cx, float cy) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
  if (surface == nullptr) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  const SDL_FRect dst{cx - surface->w / 2.0f, cy - surface->h / 2.0f,
                      static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_RenderCopyF(renderer, texture, nullptr, &dst);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(surface);
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  int frames = 60;
  const char* screenshot = nullptr;
  int width = 540;
  int height = 960;
  bool accelerated = false;
  bool idle = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
      frames = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "--size takes WxH\n");
        return 2;
      }
    } else if (std::strcmp(argv[i], "--accelerated") == 0) {
      accelerated = true;
    } else if (std::strcmp(argv[i], "--idle") == 0) {
      idle = true;
    } else {
      std::fprintf(stderr, "unknown option: %s\n", argv[i]);
      return 2;
    }
  }

  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "start-up failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Vantrel baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window == nullptr
          ? nullptr
          : SDL_CreateRenderer(window, -1,
                               accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 48);
  if (renderer == nullptr || font == nullptr) {
    std::fprintf(stderr, "window, renderer or font failed: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const Tile tiles[] = {{70, 300, 120, {231, 76, 60, 255}, "1"},
                        {210, 300, 120, {241, 196, 15, 255}, "2"},
                        {350, 300, 120, {46, 204, 113, 255}, "3"},
                        {140, 440, 120, {52, 152, 219, 255}, "4"},
                        {280, 440, 120, {155, 89, 182, 255}, "5"}};
  bool running = true;
  bool exposed = true;
  for (int frame = 0; running && (frames == 0 || frame < frames); ++frame) {
    SDL_Event event;
    if (idle && frame > 0) {
      // Slices of a wait, so that SDL's pump notices a signal.
      while (running && !exposed) {
        if (SDL_WaitEventTimeout(&event, 100) == 0) continue;
        if (event.type == SDL_QUIT) running = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed = true;
        }
      }
      if (!running) break;
    }
    exposed = false;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) running = false;
    }
    SDL_SetRenderDrawColor(renderer, 24, 26, 48, 255);
    SDL_RenderClear(renderer);
    const float slide =
        frames > 0 ? 120.0f * static_cast<float>(frame) / static_cast<float>(frames) : 0.0f;
    for (const Tile& tile : tiles) {
      FillRounded(renderer, tile.x, tile.y + slide, tile.size, tile.size, 24, tile.color);
      DrawLabel(renderer, font, tile.digit, tile.x + tile.size / 2, tile.y + slide + tile.size / 2);
    }
    DrawLabel(renderer, font, "Baseline", static_cast<float>(width) / 2.0f, 150);
    if (frame == frames - 1 && screenshot != nullptr) {
      int w = 0;
      int h = 0;
      SDL_GetRendererOutputSize(renderer, &w, &h);
      SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels->pixels,
                           pixels->pitch);
      IMG_SavePNG(pixels, screenshot);
      SDL_FreeSurface(pixels);
    }
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      std::printf("first_frame_ms=%.1f\n", ms);
      std::fflush(stdout);
    }
    if (!idle) SDL_Delay(16);
  }

  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
