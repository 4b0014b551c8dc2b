#pragma once

#include <functional>
#include <optional>

#include "platform/media/window_event.h"

namespace vantrel {

// A game controller played as the keyboard: each button press becomes the key a player
// would press for it, so every script that reads keys takes the controller as it is. The
// D-pad and the left stick are the arrows, and a held direction repeats its arrow as a held
// key does on a desktop; B is Escape, Start is P, the shoulders are Shift+Tab and Tab, and A
// is whichever of Return and Space the game says (the confirm key). Times are game seconds.
class GamepadKeys {
 public:
  // A held direction repeats after this long, then at this period.
  static constexpr double kRepeatDelay = 0.4;
  static constexpr double kRepeatPeriod = 0.1;
  // The stick counts as pushed past this share of its travel, and as let go below the
  // other: in between it keeps what it was, so a wobble at the edge gives no extra steps.
  static constexpr float kStickPush = 0.5f;
  static constexpr float kStickRest = 0.3f;

  struct Press {
    Key key = Key::Other;
    KeyModifiers modifiers;
  };

  // Asked when A is pressed; unset, A is Return.
  void SetConfirmKey(std::function<Key()> confirmKey) { confirmKey_ = std::move(confirmKey); }

  // The key press a controller event gives at `now`, if any (releases give none).
  std::optional<Press> Take(const WindowEvent& event, double now);
  // The repeat of the held direction due by `now`: at most one a call, so a frame late by
  // several periods still steps once.
  std::optional<Press> Repeat(double now);
  // When the next repeat is due; infinity while no direction is held.
  double NextRepeatTime() const;
  // Forgets every held direction: the controller went, or the window lost the focus (whose
  // owner now gets the releases).
  void LetGoOfAll();

 private:
  // Where a direction is held from: a D-pad button, or one axis of the stick.
  enum class Source { Dpad, StickX, StickY };
  struct Held {
    Key arrow = Key::Other;
    Source source = Source::Dpad;
    double next = 0.0;
  };

  Press Hold(Key arrow, Source source, double now);
  void LetGo(Key arrow, Source source);
  std::optional<Press> MoveStick(Key& holding, Key negative, Key positive, float value,
                                 Source source, double now);

  std::function<Key()> confirmKey_;
  // The direction that repeats: the one pressed last, until it is let go.
  std::optional<Held> repeating_;
  // The arrow each axis of the stick holds, or Key::Other.
  Key stickX_ = Key::Other;
  Key stickY_ = Key::Other;
};

}  // namespace vantrel
