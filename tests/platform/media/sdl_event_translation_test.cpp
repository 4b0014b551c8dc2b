/*
 * Checks how raw SDL events become the game's own WindowEvents, and how key and button names are
 * turned into the same events. The fixture tests build an SDL_Event by hand, queue it with Push,
 * then let Drain poll the queue and translate each event with a pointer scale. Events that
 * translate to nothing leave no entry, so the expected counts and indexes cover kept events only.
 * The two by-name tests use no fixture, since those lookups need no running SDL.
 */
#include "platform/media/sdl_event_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// Events go through SDL's real queue (dummy video driver), as they would from a window.
class SdlEventTranslation : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  // Shutting the event subsystem down empties its queue, so events left by one test do not reach
  // the next.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a negative
  // value on error. A failed assertion here leaves only Push; the calling test goes on.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // Polls until the queue is empty, keeping arrival order. The default scale leaves coordinates
  // unchanged.
  static std::vector<WindowEvent> Drain(PointerScale scale = {}) {
    std::vector<WindowEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (auto translated = TranslateSdlEvent(event, scale)) out.push_back(*translated);
    }
    return out;
  }

  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  static SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    e.motion.which = which;
    return e;
  }

  // The meaning of data1 and data2 depends on the window event: a size for SIZE_CHANGED, a
  // position for MOVED, a display index for DISPLAY_CHANGED.
  static SDL_Event Window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
  }

  static SDL_Event KeyDown(SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
  }
};

using Type = WindowEvent::Type;

TEST_F(SdlEventTranslation, LeftButtonIsThePointerInOutputPixels) {
  Push(Motion(5, 5, 0));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
  // The held-button mask tells a drag from a hover: with the left button in it this is
  // PointerMove, while the first motion, with an empty mask, is PointerHover.
  Push(Motion(12, 24, SDL_BUTTON_LMASK));
  // Only the left button acts as the pointer, so this press yields nothing and five pushed events
  // give four.
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 14, 30));
  const auto events = Drain({2.0f, 2.0f});
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, Type::PointerHover);
  EXPECT_EQ(events[1].type, Type::PointerDown);
  // The scale of 2 doubles window coordinates: (10, 20) becomes (20, 40).
  EXPECT_FLOAT_EQ(events[1].x, 20.0f);
  EXPECT_FLOAT_EQ(events[1].y, 40.0f);
  EXPECT_EQ(events[2].type, Type::PointerMove);
  EXPECT_FLOAT_EQ(events[2].x, 24.0f);
  EXPECT_EQ(events[3].type, Type::PointerUp);
  EXPECT_FLOAT_EQ(events[3].y, 60.0f);
}

TEST_F(SdlEventTranslation, FingerEventsAreDroppedSoATouchCountsOnce) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  Push(finger);
  // The same touch as SDL passes it on as the mouse.
  SDL_Event touchMouse = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 60);
  // SDL marks mouse events it makes from touches with this id; they must still be translated,
  // because the finger event itself is dropped.
  touchMouse.button.which = SDL_TOUCH_MOUSEID;
  Push(touchMouse);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::PointerDown);
  EXPECT_FLOAT_EQ(events[0].x, 50.0f);
}

TEST_F(SdlEventTranslation, KeysFocusResizeAndQuit) {
  Push(KeyDown(SDLK_ESCAPE));
  Push(KeyDown(SDLK_ESCAPE, 1));  // held key repeating
  Push(KeyDown(SDLK_AC_BACK));
  Push(KeyDown(SDLK_a));
  Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Push(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 540, 960));
  Push(Window(SDL_WINDOWEVENT_MOVED, 3, 3));
  // Moved to another display: the window fills in its new size.
  Push(Window(SDL_WINDOWEVENT_DISPLAY_CHANGED, 1));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const auto events = Drain({2.0f, 2.0f});
  // Ten events go in; the repeated Escape and the move are dropped.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].type, Type::KeyDown);
  EXPECT_EQ(events[0].key, Key::Escape);
  // This is the AC_BACK press, which is reported as Escape.
  EXPECT_EQ(events[1].key, Key::Escape);
  EXPECT_EQ(events[2].key, static_cast<Key>(SDLK_a));
  EXPECT_EQ(events[3].type, Type::FocusLost);
  EXPECT_EQ(events[4].type, Type::FocusGained);
  EXPECT_EQ(events[5].type, Type::Resized);
  // 540 x 960 at scale 2 gives 1080 x 1920.
  EXPECT_EQ(events[5].width, 1080);
  EXPECT_EQ(events[5].height, 1920);
  EXPECT_EQ(events[6].type, Type::Resized);
  EXPECT_EQ(events[7].type, Type::Quit);
}

TEST_F(SdlEventTranslation, KeysKeepTheirCodesAndModifiers) {
  SDL_Event key = KeyDown(SDLK_LEFT);
  // Left and right variants fold into one flag each, and comparing the whole struct also checks
  // that no other modifier is set.
  key.key.keysym.mod = KMOD_RSHIFT | KMOD_LALT;
  Push(key);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, static_cast<Key>(SDLK_LEFT));
  EXPECT_EQ(events[0].modifiers, (KeyModifiers{.shift = true, .alt = true}));
}

TEST_F(SdlEventTranslation, ControllerButtonsTheLeftStickAndUnpluggingAreKept) {
  const auto button = [](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
  };
  const auto axis = [](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    return e;
  };
  Push(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  Push(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  Push(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));  // not read
  // The Sint16 range is lopsided, yet both ends must reach exactly full deflection: -32768 gives
  // -1 and 32767 gives 1. Dividing both by the same number would miss one of them.
  Push(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  Push(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  Push(axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));  // not read
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  Push(removed);
  const auto events = Drain();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].type, Type::PadButtonDown);
  EXPECT_EQ(events[0].button, PadButton::DpadLeft);
  EXPECT_EQ(events[1].type, Type::PadButtonUp);
  EXPECT_EQ(events[1].button, PadButton::DpadLeft);
  EXPECT_EQ(events[2].type, Type::PadAxisMotion);
  EXPECT_EQ(events[2].axis, PadAxis::LeftY);
  EXPECT_FLOAT_EQ(events[2].axisValue, -1.0f);
  EXPECT_EQ(events[3].axis, PadAxis::LeftX);
  EXPECT_FLOAT_EQ(events[3].axisValue, 1.0f);
  EXPECT_EQ(events[4].type, Type::PadRemoved);
}

TEST(PadButtonDownByName, NamesTheButtonsAsSdlDoes) {
  struct Case {
    const char* name;
    PadButton button;
  };
  for (const Case& c :
       {Case{"a", PadButton::A}, Case{"b", PadButton::B}, Case{"start", PadButton::Start},
        Case{"dpup", PadButton::DpadUp}, Case{"dpdown", PadButton::DpadDown},
        Case{"dpleft", PadButton::DpadLeft}, Case{"dpright", PadButton::DpadRight},
        Case{"leftshoulder", PadButton::LeftShoulder},
        Case{"rightshoulder", PadButton::RightShoulder}}) {
    SCOPED_TRACE(c.name);
    const auto event = PadButtonDownByName(c.name);
    // Stops the test here, before an empty optional is dereferenced below.
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, WindowEvent::Type::PadButtonDown);
    EXPECT_EQ(event->button, c.button);
  }
  // Buttons SDL knows that the game does not read, and names it does not know.
  for (const char* refused : {"x", "back", "guide", "", "A button", "dpad"}) {
    EXPECT_FALSE(PadButtonDownByName(refused).has_value()) << refused;
  }
}

// By name, without SDL initialised: the same events as the keys themselves.
TEST(KeyDownByName, NamesTheKeysAsSdlDoes) {
  struct Case {
    const char* name;
    SDL_Keycode code;
  };
  for (const Case& c : {Case{"Escape", SDLK_ESCAPE}, Case{"Return", SDLK_RETURN},
                        Case{"space", SDLK_SPACE}, Case{"Left", SDLK_LEFT}, Case{"P", SDLK_p},
                        Case{"p", SDLK_p}, Case{"F5", SDLK_F5}, Case{"AC Back", SDLK_AC_BACK}}) {
    SCOPED_TRACE(c.name);
    // Modifiers come from the second argument and are passed through to the event; they are not
    // parsed from the name.
    const auto event = KeyDownByName(c.name, {.ctrl = true});
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, WindowEvent::Type::KeyDown);
    // Key values equal SDL keycodes except for AC Back, which becomes Escape as it does from the
    // queue. "P" and "p" both give SDLK_p, so letter case does not matter.
    EXPECT_EQ(event->key, c.code == SDLK_AC_BACK ? Key::Escape : static_cast<Key>(c.code));
    EXPECT_EQ(event->modifiers, (KeyModifiers{.ctrl = true}));
  }
  // The whole name has to match: a longer word starting with a key's name is refused, as is a
  // modifier prefix.
  for (const char* unknown : {"", "Escapee", "Shift+P", "NoSuchKey"}) {
    EXPECT_FALSE(KeyDownByName(unknown, {}).has_value()) << unknown;
  }
}

}  // namespace
}  // namespace vantrel
