#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/game_controllers.h"
#include "platform/media/loop_port.h"
#include "platform/media/sdl_event_translation.h"
#include "platform/media/sdl_render_backend.h"
#include "platform/media/window_event.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vantrel {

struct WindowPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

struct WindowOptions {
  std::string title = "Vantrel";
  // The class the desktop matches the window to its launcher and icon by; empty: SDL's own.
  std::string windowClass;
  // Window size in screen units; 0 fits a 9:16 portrait window to the display.
  int width = 0;
  int height = 0;
  bool resizable = true;
  // The software renderer: far less memory than OpenGL under Xvfb, and the same pixels
  // everywhere (screenshots are compared against it).
  bool softwareRenderer = false;
  // Without softwareRenderer: an OpenGL that rasterises in software (llvmpipe, softpipe,
  // swrast) is kept only when this says so; else SDL's own renderer, which draws the same
  // pixels for far less, takes its place.
  bool acceptSoftwareGl = false;
  // Presents wait for the display's refresh where the renderer offers it.
  bool vsync = true;
  // Opens fullscreen (desktop-sized).
  bool fullscreen = false;
  // Top left corner on the desktop in screen units; taken only when the whole window fits one
  // connected display there, else the window is centred.
  std::optional<WindowPosition> position;
};

// The window's place and size in screen units and whether it is fullscreen; place and size are
// the windowed ones (while fullscreen, the last it had as a window).
struct WindowPlacement {
  WindowPosition position;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

class Window;

struct WindowResult {
  std::unique_ptr<Window> window;
  std::string error;
};

// The game's one window with its renderer. Drawing is in output pixels (the hi-DPI
// drawable size); layout for the portrait reference is the canvas's business. As the frame
// loop's port it waits for the window's events.
class Window final : public LoopPort {
 public:
  static WindowResult Create(const WindowOptions& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SdlRenderBackend& Backend();
  OutputSize GetOutputSize() const;

  // All pending events, translated, in arrival order. Game controllers plugged in or out
  // meanwhile are opened or closed.
  std::vector<WindowEvent> PollEvents();
  // SDL's name of the renderer drawing the window ("software", "opengl", ...), and why it was
  // chosen.
  const std::string& rendererChoice() const { return rendererChoice_; }
  // Whether presents wait for the display's refresh.
  bool vsync() const { return vsync_; }

  Clock::time_point Now() const override { return Clock::now(); }
  std::vector<WindowEvent> TakeEvents() override { return PollEvents(); }
  void WaitForEvent(Clock::time_point until) override;
  void SleepUntil(Clock::time_point until) override;
  void CallOnArrival(std::function<void()> arrived) override;
  // Desktop-sized fullscreen on or off; false when the system refuses.
  bool ToggleFullscreen();
  WindowPlacement Placement() const;
  const GameControllers& controllers() const { return controllers_; }
  bool SetFullscreen(bool on);
  // A windowed size, in window coordinates (pixels on a display without scaling); false for
  // a size of 0 or less. The window reports the size it got as a resize.
  bool Resize(int width, int height);

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool vsync, std::string rendererChoice);
  PointerScale CurrentScale() const;
  // SDL's watch of every event pushed: calls onArrival_.
  static int CallArrival(void* self, SDL_Event* event);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  GameControllers controllers_;
  std::unique_ptr<SdlRenderBackend> backend_;
  bool vsync_;
  // The place and size as a window, kept while fullscreen hides them.
  WindowPlacement windowed_;
  std::string rendererChoice_;
  std::function<void()> onArrival_;
};

}  // namespace vantrel
