/*
 * Turns SDL events into the engine's own window events, one at a time and without keeping state
 * between calls. A switch on the event type picks the few kinds the game uses and hands each to a
 * small helper that fills in a WindowEvent; whatever is left gives an empty optional. Keys and
 * controller buttons given by name are looked up in SDL, packed into a made-up SDL event and sent
 * through that same switch, so they obey the same mapping and filters as real input.
 */
#include "platform/media/sdl_event_translation.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace vantrel {

namespace {

// The scaling is done in float and not rounded, so a position can fall between pixels: x = 101 at
// a scale of 1.25 gives 126.25.
WindowEvent Pointer(WindowEvent::Type type, int x, int y, PointerScale scale) {
  WindowEvent e;
  e.type = type;
  e.x = static_cast<float>(x) * scale.x;
  e.y = static_cast<float>(y) * scale.y;
  return e;
}

WindowEvent Simple(WindowEvent::Type type) {
  WindowEvent e;
  e.type = type;
  return e;
}

// KeyOf casts SDL's keycode straight to Key, which is right only while the enumerators have SDL's
// numbers. A key added to Key needs its own line here, or a wrong value would go unnoticed.
static_assert(static_cast<SDL_Keycode>(Key::Escape) == SDLK_ESCAPE);
static_assert(static_cast<SDL_Keycode>(Key::Other) == SDLK_UNKNOWN);
static_assert(static_cast<SDL_Keycode>(Key::Tab) == SDLK_TAB);
static_assert(static_cast<SDL_Keycode>(Key::Return) == SDLK_RETURN);
static_assert(static_cast<SDL_Keycode>(Key::Space) == SDLK_SPACE);
static_assert(static_cast<SDL_Keycode>(Key::A) == SDLK_a);
static_assert(static_cast<SDL_Keycode>(Key::D) == SDLK_d);
static_assert(static_cast<SDL_Keycode>(Key::P) == SDLK_p);
static_assert(static_cast<SDL_Keycode>(Key::Q) == SDLK_q);
static_assert(static_cast<SDL_Keycode>(Key::S) == SDLK_s);
static_assert(static_cast<SDL_Keycode>(Key::W) == SDLK_w);
static_assert(static_cast<SDL_Keycode>(Key::F11) == SDLK_F11);
static_assert(static_cast<SDL_Keycode>(Key::Right) == SDLK_RIGHT);
static_assert(static_cast<SDL_Keycode>(Key::Left) == SDLK_LEFT);
static_assert(static_cast<SDL_Keycode>(Key::Down) == SDLK_DOWN);
static_assert(static_cast<SDL_Keycode>(Key::Up) == SDLK_UP);

// There is no table of known keys: a code without an enumerator keeps its SDL number and does not
// become Key::Other, so code that switches on a Key must expect values it has no case for.
Key KeyOf(SDL_Keycode code) {
  // The Back key (AC Back, as some keyboards and remote controls send it) is the Escape of the
  // game; the keypad's Enter is a Return.
  if (code == SDLK_AC_BACK) return Key::Escape;
  if (code == SDLK_KP_ENTER) return Key::Return;
  return static_cast<Key>(code);
}

// Each KMOD mask covers the left and the right key, so either one sets the flag. The values are
// positional and must follow the field order of KeyModifiers.
KeyModifiers ModifiersOf(Uint16 mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

std::optional<PadButton> PadButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    default:
      return std::nullopt;
  }
}

std::optional<WindowEvent> PadButtonEvent(WindowEvent::Type type, Uint8 button) {
  const std::optional<PadButton> pad = PadButtonOf(button);
  if (!pad) return std::nullopt;
  WindowEvent e = Simple(type);
  e.button = *pad;
  return e;
}

// No dead zone is applied, so small stick movements are passed on. A value of 16384 gives about
// 0.5, and -32768 gives about -1.00003, which is raised to -1.
std::optional<WindowEvent> PadAxisEvent(Uint8 axis, Sint16 value) {
  WindowEvent e = Simple(WindowEvent::Type::PadAxisMotion);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    e.axis = PadAxis::LeftX;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    e.axis = PadAxis::LeftY;
  } else {
    return std::nullopt;
  }
  // -32768 .. 32767: the far end of the negative side is a little further than 1.
  e.axisValue = std::max(-1.0f, static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX);
  return e;
}

// The reverse of ModifiersOf for made-up events. The left-hand bit is enough, because ModifiersOf
// accepts either side.
Uint16 SdlModifiers(KeyModifiers modifiers) {
  int mod = KMOD_NONE;
  if (modifiers.shift) mod |= KMOD_LSHIFT;
  if (modifiers.ctrl) mod |= KMOD_LCTRL;
  if (modifiers.alt) mod |= KMOD_LALT;
  return static_cast<Uint16>(mod);
}

}  // namespace

std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event, PointerScale scale) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return Pointer(WindowEvent::Type::PointerDown, event.button.x, event.button.y, scale);
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return Pointer(WindowEvent::Type::PointerUp, event.button.x, event.button.y, scale);
    case SDL_MOUSEMOTION:
      // Only the left button makes a move: motion with just the right button held counts as
      // hovering.
      return Pointer((event.motion.state & SDL_BUTTON_LMASK) != 0 ? WindowEvent::Type::PointerMove
                                                                  : WindowEvent::Type::PointerHover,
                     event.motion.x, event.motion.y, scale);
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) return std::nullopt;
      WindowEvent e = Simple(WindowEvent::Type::KeyDown);
      e.key = KeyOf(event.key.keysym.sym);
      e.modifiers = ModifiersOf(event.key.keysym.mod);
      return e;
    }
    // The controller's id is not carried over, here or for axes and removal, so several
    // controllers act as one.
    case SDL_CONTROLLERBUTTONDOWN:
      return PadButtonEvent(WindowEvent::Type::PadButtonDown, event.cbutton.button);
    case SDL_CONTROLLERBUTTONUP:
      return PadButtonEvent(WindowEvent::Type::PadButtonUp, event.cbutton.button);
    case SDL_CONTROLLERAXISMOTION:
      return PadAxisEvent(event.caxis.axis, event.caxis.value);
    case SDL_CONTROLLERDEVICEREMOVED:
      return Simple(WindowEvent::Type::PadRemoved);
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return Simple(WindowEvent::Type::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return Simple(WindowEvent::Type::FocusGained);
        case SDL_WINDOWEVENT_EXPOSED:
          return Simple(WindowEvent::Type::Exposed);
        // SDL sends this for every change of size, by the user or by the program.
        // SDL_WINDOWEVENT_RESIZED falls to the default, so one change is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          WindowEvent e = Simple(WindowEvent::Type::Resized);
          // The cast drops the fraction: 801 at a scale of 1.25 is 1001.25 and becomes 1001.
          e.width = static_cast<int>(static_cast<float>(event.window.data1) * scale.x);
          e.height = static_cast<int>(static_cast<float>(event.window.data2) * scale.y);
          return e;
        }
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // Another display may have another pixel density: the window reports its new size.
          return Simple(WindowEvent::Type::Resized);
        default:
          return std::nullopt;
      }
    case SDL_QUIT:
      return Simple(WindowEvent::Type::Quit);
    default:
      return std::nullopt;
  }
}

std::optional<WindowEvent> KeyDownByName(std::string_view keyName, KeyModifiers modifiers) {
  const SDL_Keycode code = SDL_GetKeyFromName(std::string(keyName).c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  // Zeroed, so the repeat count is 0 and the key-down case does not drop the event as a repeat.
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = code;
  event.key.keysym.mod = SdlModifiers(modifiers);
  return TranslateSdlEvent(event, {});
}

std::optional<WindowEvent> PadButtonDownByName(std::string_view buttonName) {
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(buttonName).c_str());
  // Checked before the cast below, since SDL's invalid value is -1 and would turn into 255 in a
  // Uint8. A button SDL knows but PadButtonOf does not, such as "x", passes here and comes back
  // empty from the translation.
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = SDL_PRESSED;
  return TranslateSdlEvent(event, {});
}

}  // namespace vantrel
