#include "platform/media/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "png_reader.h"

namespace vantrel {
namespace {

// SDL's dummy video driver (set for every test) gives a real window object without a display.
TEST(Window, OpensWithItsOutputSizeDrawsAndTranslatesEvents) {
  WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.softwareRenderer = true;
  auto created = Window::Create(options);
  ASSERT_TRUE(created.window) << created.error;
  Window& window = *created.window;
  EXPECT_EQ(window.GetOutputSize().width, 270);
  EXPECT_EQ(window.GetOutputSize().height, 480);

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 30;
  down.button.y = 40;
  SDL_PushEvent(&down);
  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // Differs from the real 270 x 480 on purpose, so the size checks below can tell which source was
  // used.
  resized.window.data1 = 999;
  resized.window.data2 = 999;
  SDL_PushEvent(&resized);
  std::vector<WindowEvent> events;
  // Opening a window can queue SDL events of its own, so just the two kinds pushed here are kept.
  for (const WindowEvent& e : window.PollEvents()) {
    if (e.type == WindowEvent::Type::PointerDown || e.type == WindowEvent::Type::Resized) {
      events.push_back(e);
    }
  }
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FLOAT_EQ(events[0].x, 30.0f);
  EXPECT_FLOAT_EQ(events[0].y, 40.0f);
  // Resized reports what the renderer really draws, not what the event claimed.
  EXPECT_EQ(events[1].width, 270);
  EXPECT_EQ(events[1].height, 480);

  RenderBackend& backend = window.Backend();
  backend.BeginFrame({10, 20, 30, 255});
  backend.FillRoundedRect({100, 200, 50, 50}, 10.0f, 0.0f, {200, 0, 0, 255});
  // Captured before EndFrame, while the frame is still open.
  const auto image = testing::DecodePng(backend.CapturePng());
  backend.EndFrame();
  ASSERT_EQ(image.width, 270);
  EXPECT_EQ(image.At(5, 5), (Color{10, 20, 30, 255}));
  // The centre of the square, which spans 100 to 150 across and 200 to 250 down, clear of its
  // rounded corners; (5, 5) lies outside it and shows the clear colour.
  EXPECT_EQ(image.At(125, 225), (Color{200, 0, 0, 255}));
}

WindowOptions SmallWindow() {
  WindowOptions options;
  options.width = 90;
  options.height = 160;
  options.softwareRenderer = true;
  return options;
}

TEST(Window, LetsTheScreenSaverRun) {
  auto created = Window::Create(SmallWindow());
  ASSERT_TRUE(created.window) << created.error;
  // SDL 2 turns the screen saver off by default when video starts, so creating the window has to
  // allow it again.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// The class reaches SDL through the environment; a class the user chose stays.
TEST(Window, NamesItsClassUnlessTheUserChoseOne) {
  struct Case {
    const char* userClass;
    const char* expected;
  };
  for (const Case& c : {Case{nullptr, "org.example.Game"}, Case{"Own", "Own"}}) {
    // The environment belongs to the whole process, so both variables are put into a known state
    // before each case; a null class means unset.
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
      if (c.userClass) {
        ::setenv(name, c.userClass, 1);
      } else {
        ::unsetenv(name);
      }
    }
    WindowOptions options = SmallWindow();
    options.windowClass = "org.example.Game";
    auto created = Window::Create(options);
    ASSERT_TRUE(created.window) << created.error;
    for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
      // getenv returns null for an unset variable, so this is ruled out before the text is
      // compared.
      ASSERT_NE(std::getenv(name), nullptr) << name;
      EXPECT_STREQ(std::getenv(name), c.expected) << name;
      ::unsetenv(name);
    }
  }
}

// The size and fullscreen a window is opened with are what it reports for keeping; a size the
// display cannot show whole is fitted to it instead.
TEST(Window, ReportsItsPlacementAndFitsASizeTooLargeForTheDisplay) {
  WindowOptions options = SmallWindow();
  options.width = 300;
  options.height = 534;
  {
    auto created = Window::Create(options);
    ASSERT_TRUE(created.window) << created.error;
    const WindowPlacement placement = created.window->Placement();
    EXPECT_EQ(placement.width, 300);
    EXPECT_EQ(placement.height, 534);
    EXPECT_FALSE(placement.fullscreen);
  }
  {
    options.fullscreen = true;
    auto created = Window::Create(options);
    ASSERT_TRUE(created.window) << created.error;
    const WindowPlacement placement = created.window->Placement();
    EXPECT_TRUE(placement.fullscreen);
    // The windowed size stays for when it is a window again.
    EXPECT_EQ(placement.width, 300);
    EXPECT_EQ(placement.height, 534);
  }
  {
    options.fullscreen = false;
    options.width = 50000;
    options.height = 90000;
    auto created = Window::Create(options);
    ASSERT_TRUE(created.window) << created.error;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const WindowPlacement placement = created.window->Placement();
    EXPECT_LE(placement.width, usable.w);
    EXPECT_LE(placement.height, usable.h);
    EXPECT_GT(placement.width, 0);
  }
}

// A remembered place is taken when the window fits a display there; a place on a display that
// is gone no longer is, and the window is centred.
TEST(Window, OpensAtAPlaceThatFitsADisplayAndCentresOtherwise) {
  SDL_Rect usable{};
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  WindowOptions options = SmallWindow();
  options.width = 300;
  options.height = 534;
  const struct {
    WindowPosition asked;
    bool taken;
  } cases[] = {
      {{usable.x + 10, usable.y + 20}, true},
      {{usable.x + usable.w - 300, usable.y + usable.h - 534}, true},
      {{usable.x + usable.w - 299, usable.y}, false},
      {{usable.x - 5000, usable.y}, false},
  };
  for (const auto& c : cases) {
    options.position = c.asked;
    auto created = Window::Create(options);
    ASSERT_TRUE(created.window) << created.error;
    const WindowPlacement placement = created.window->Placement();
    EXPECT_EQ(placement.position == c.asked, c.taken) << c.asked.x << "," << c.asked.y;
    if (!c.taken) {
      EXPECT_EQ(placement.position.x, bounds.x + (bounds.w - 300) / 2);
    }
  }
}

// A virtual controller (SDL's own, no device needed) plugged in, pressed and pulled out.
TEST(Window, OpensAControllerPluggedInAndLetsItGoWhenPulledOut) {
  // SDL holds a controller's events back from a window without the focus, and the dummy
  // driver's window never has it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  auto created = Window::Create(SmallWindow());
  ASSERT_TRUE(created.window) << created.error;
  Window& window = *created.window;
  const auto padEvents = [&window] {
    std::vector<WindowEvent> pad;
    for (const WindowEvent& e : window.PollEvents()) {
      if (e.type == WindowEvent::Type::PadButtonDown || e.type == WindowEvent::Type::PadButtonUp ||
          e.type == WindowEvent::Type::PadRemoved) {
        pad.push_back(e);
      }
    }
    return pad;
  };
  EXPECT_TRUE(padEvents().empty());
  const int device = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  EXPECT_TRUE(padEvents().empty());
  ASSERT_EQ(window.controllers().openCount(), 1);
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);

  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1), 0);
  const auto pressed = padEvents();
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0), 0);
  const auto released = padEvents();
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].type, WindowEvent::Type::PadButtonDown);
  EXPECT_EQ(pressed[0].button, PadButton::DpadLeft);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].type, WindowEvent::Type::PadButtonUp);

  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  const auto removed = padEvents();
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].type, WindowEvent::Type::PadRemoved);
  EXPECT_EQ(window.controllers().openCount(), 0);
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
}  // namespace vantrel
