#include "platform/media/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace vantrel {

namespace {

constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;

// The largest 9:16 window that fits the display with a margin, never above the reference.
void FitToDisplay(int* width, int* height) {
  SDL_Rect usable{0, 0, kReferenceWidth, kReferenceHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 540, 960};
  int h = std::min(kReferenceHeight, usable.h * 9 / 10);
  int w = h * 9 / 16;
  if (w > usable.w) {
    w = usable.w * 9 / 10;
    h = w * 16 / 9;
  }
  *width = std::max(w, 90);
  *height = std::max(h, 160);
}

// Whether some connected display shows a window of that size whole; at that place too when
// one is given (a place remembered from a display that has since gone is not).
bool FitsADisplay(int width, int height, const std::optional<WindowPosition>& position) {
  const int displays = SDL_GetNumVideoDisplays();
  if (displays < 1) return !position;
  for (int display = 0; display < displays; ++display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) continue;
    if (width > usable.w || height > usable.h) continue;
    if (!position) return true;
    if (position->x >= usable.x && position->y >= usable.y &&
        position->x + width <= usable.x + usable.w && position->y + height <= usable.y + usable.h) {
      return true;
    }
  }
  return false;
}

// The name of the software rasteriser behind an OpenGL renderer, or empty (another
// renderer, or a graphics card's).
std::string SoftwareGlRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      !std::string_view(info.name).starts_with("opengl")) {
    return {};
  }
  // The renderer's context is current once it is made.
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (text == nullptr) return {};
  const std::string name(reinterpret_cast<const char*>(text));
  for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (name.find(rasteriser) != std::string::npos) return name;
  }
  return {};
}

}  // namespace

WindowResult Window::Create(const WindowOptions& options) {
  // Touch arrives as the mouse; the mouse must not come back as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL takes the class from the environment (not from its hints) when video starts; one the
  // user set is left as it is.
  if (!options.windowClass.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 0);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {nullptr, std::string("video: ") + SDL_GetError()};
  }
  // SDL keeps the screen saver off while video runs; a puzzle waiting in a menu must not
  // keep the screen lit.
  SDL_EnableScreenSaver();

  int width = options.width;
  int height = options.height;
  if (width <= 0 || height <= 0 || !FitsADisplay(width, height, std::nullopt)) {
    FitToDisplay(&width, &height);
  }
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (options.position && FitsADisplay(width, height, options.position)) {
    x = options.position->x;
    y = options.position->y;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
  if (window == nullptr) {
    const std::string error = std::string("window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, error};
  }
  SDL_SetWindowMinimumSize(window, 180, 320);
  SDL_Renderer* renderer = SDL_CreateRenderer(
      window, -1, options.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  std::string choice =
      options.softwareRenderer || options.acceptSoftwareGl ? "asked for" : "the graphics card's";
  if (renderer != nullptr && !options.softwareRenderer && !options.acceptSoftwareGl) {
    const std::string rasteriser = SoftwareGlRasteriser(renderer);
    if (!rasteriser.empty()) {
      SDL_DestroyRenderer(renderer);
      // The window's own pixels, not a texture of the same rasteriser, carry the picture.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      choice = "OpenGL rasterises in software (" + rasteriser + ")";
    }
  }
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    choice = "no other renderer";
  }
  if (renderer == nullptr) {
    const std::string error = std::string("renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, error};
  }
  // Where the renderer cannot wait for the display, the loop's pacer holds the rate alone.
  bool vsync = false;
  SDL_RendererInfo info{};
  if (options.vsync && SDL_RenderSetVSync(renderer, 1) == 0 &&
      SDL_GetRendererInfo(renderer, &info) == 0) {
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  SDL_RendererInfo chosen{};
  const std::string name = SDL_GetRendererInfo(renderer, &chosen) == 0 && chosen.name != nullptr
                               ? chosen.name
                               : "unnamed";
  auto created =
      std::unique_ptr<Window>(new Window(window, renderer, vsync, name + " (" + choice + ")"));
  if (options.fullscreen) {
    // Not placed as a window yet: it will be where it was asked to be, or centred.
    SDL_Rect display{0, 0, width, height};
    SDL_GetDisplayBounds(0, &display);
    if (x == SDL_WINDOWPOS_CENTERED) x = display.x + (display.w - width) / 2;
    if (y == SDL_WINDOWPOS_CENTERED) y = display.y + (display.h - height) / 2;
    created->windowed_ = {{x, y}, width, height, false};
  } else {
    created->windowed_ = created->Placement();
  }
  return {std::move(created), {}};
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync, std::string rendererChoice)
    : window_(window),
      renderer_(renderer),
      backend_(std::move(SdlRenderBackend::CreateForRenderer(renderer).backend)),
      vsync_(vsync),
      rendererChoice_(std::move(rendererChoice)) {}

Window::~Window() {
  if (onArrival_) SDL_DelEventWatch(CallArrival, this);
  backend_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SdlRenderBackend& Window::Backend() { return *backend_; }

OutputSize Window::GetOutputSize() const { return backend_->GetOutputSize(); }

PointerScale Window::CurrentScale() const {
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const OutputSize output = GetOutputSize();
  if (windowW <= 0 || windowH <= 0) return {};
  return {static_cast<float>(output.width) / static_cast<float>(windowW),
          static_cast<float>(output.height) / static_cast<float>(windowH)};
}

std::vector<WindowEvent> Window::PollEvents() {
  std::vector<WindowEvent> events;
  const PointerScale scale = CurrentScale();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    controllers_.Follow(event);
    auto translated = TranslateSdlEvent(event, scale);
    if (!translated) continue;
    if (translated->type == WindowEvent::Type::Resized) {
      const OutputSize output = GetOutputSize();
      translated->width = output.width;
      translated->height = output.height;
    }
    events.push_back(*translated);
  }
  return events;
}

int Window::CallArrival(void* self, SDL_Event*) {
  static_cast<Window*>(self)->onArrival_();
  return 0;
}

void Window::CallOnArrival(std::function<void()> arrived) {
  if (!onArrival_) SDL_AddEventWatch(CallArrival, this);
  onArrival_ = std::move(arrived);
}

void Window::WaitForEvent(Clock::time_point until) {
  // SDL turns SIGINT and SIGTERM into a quit event only when it pumps, which one long wait
  // never does: it waits in slices, each a pump, so a signal ends even a wait for input.
  constexpr auto kSlice = std::chrono::milliseconds(100);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (until <= now) return;
    // Whole milliseconds, rounded up: waking a little late is harmless, early costs a turn.
    const auto slice = std::min<Clock::duration>(until - now, kSlice);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(slice).count();
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) == 1) return;
  }
}

void Window::SleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

WindowPlacement Window::Placement() const {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    WindowPlacement placement = windowed_;
    placement.fullscreen = true;
    return placement;
  }
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.position.x, &placement.position.y);
  SDL_GetWindowSize(window_, &placement.width, &placement.height);
  return placement;
}

bool Window::ToggleFullscreen() {
  return SetFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
}

bool Window::SetFullscreen(bool on) {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (on && !full) windowed_ = Placement();
  return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  SDL_SetWindowSize(window_, width, height);
  return true;
}

}  // namespace vantrel
