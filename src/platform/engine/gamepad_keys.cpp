/*
 * Turns controller events into key presses and keeps one direction repeating. Take handles each
 * event as it comes: a D-pad press or a stick pushed far enough goes through Hold, which starts
 * the repeat, while the other mapped buttons give a single press and leave no state. Repeat is
 * then polled with the current time and hands out the presses that have come due. Both paths share
 * the one repeating_ slot, so the times passed to them must come from the same clock.
 */
#include "platform/engine/gamepad_keys.h"

#include <cmath>
#include <limits>

namespace vantrel {
namespace {

// Frames of the fixed clock add up in floating point; a repeat is due within this.
constexpr double kTimeTolerance = 1e-9;

// An empty result tells Take that the button is no direction, so a press goes on to the second
// switch and a release is ignored.
std::optional<Key> ArrowOf(PadButton button) {
  switch (button) {
    case PadButton::DpadUp:
      return Key::Up;
    case PadButton::DpadDown:
      return Key::Down;
    case PadButton::DpadLeft:
      return Key::Left;
    case PadButton::DpadRight:
      return Key::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<GamepadKeys::Press> GamepadKeys::Take(const WindowEvent& event, double now) {
  switch (event.type) {
    case WindowEvent::Type::PadButtonDown:
      if (const std::optional<Key> arrow = ArrowOf(event.button)) {
        return Hold(*arrow, Source::Dpad, now);
      }
      switch (event.button) {
        case PadButton::A:
          return Press{confirmKey_ ? confirmKey_() : Key::Return, {}};
        case PadButton::B:
          return Press{Key::Escape, {}};
        case PadButton::Start:
          return Press{Key::P, {}};
        case PadButton::LeftShoulder:
          return Press{Key::Tab, {true, false, false}};
        case PadButton::RightShoulder:
          return Press{Key::Tab, {}};
        default:
          return std::nullopt;
      }
    case WindowEvent::Type::PadButtonUp:
      if (const std::optional<Key> arrow = ArrowOf(event.button)) LetGo(*arrow, Source::Dpad);
      return std::nullopt;
    case WindowEvent::Type::PadAxisMotion:
      if (event.axis == PadAxis::LeftX) {
        return MoveStick(stickX_, Key::Left, Key::Right, event.axisValue, Source::StickX, now);
      }
      // The stick's y grows downwards.
      return MoveStick(stickY_, Key::Up, Key::Down, event.axisValue, Source::StickY, now);
    case WindowEvent::Type::PadRemoved:
      LetGoOfAll();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// There is one slot, so a new direction replaces the old, which does not resume when the new one
// is let go. Pressed at 2.0, an arrow first repeats at 2.4, then at 2.5.
GamepadKeys::Press GamepadKeys::Hold(Key arrow, Source source, double now) {
  repeating_ = Held{arrow, source, now + kRepeatDelay};
  return {arrow, {}};
}

void GamepadKeys::LetGo(Key arrow, Source source) {
  // The source must match too: releasing Left on the D-pad must not stop a Left that the stick is
  // repeating.
  if (repeating_ && repeating_->arrow == arrow && repeating_->source == source) {
    repeating_.reset();
  }
}

std::optional<GamepadKeys::Press> GamepadKeys::MoveStick(Key& holding, Key negative, Key positive,
                                                         float value, Source source, double now) {
  // Starting from the held arrow is what gives the dead band: 0.6 pushes, 0.4 then changes
  // nothing, and 0.2 lets go.
  Key wanted = holding;
  if (value >= kStickPush) {
    wanted = positive;
  } else if (value <= -kStickPush) {
    wanted = negative;
  } else if (std::abs(value) < kStickRest) {
    wanted = Key::Other;
  }
  // Further motion in the same direction gives no press and does not restart the repeat delay.
  if (wanted == holding) return std::nullopt;
  // Must run before holding is overwritten, since it needs the old arrow. A swing from -0.6
  // straight to 0.6 releases one arrow and presses the other in one call.
  if (holding != Key::Other) LetGo(holding, source);
  holding = wanted;
  if (wanted == Key::Other) return std::nullopt;
  return Hold(wanted, source, now);
}

std::optional<GamepadKeys::Press> GamepadKeys::Repeat(double now) {
  if (!repeating_ || now < repeating_->next - kTimeTolerance) return std::nullopt;
  repeating_->next += kRepeatPeriod;
  // A slightly late call keeps the beat: due at 2.4 and polled at 2.41, the next is 2.5. Polled at
  // 2.75, 2.5 is already past, so the next becomes 2.85 and the missed repeats are dropped.
  if (repeating_->next < now - kTimeTolerance) repeating_->next = now + kRepeatPeriod;
  return Press{repeating_->arrow, {}};
}

void GamepadKeys::LetGoOfAll() {
  repeating_.reset();
  // With the axes reset, a stick still pushed counts as a new push at its next motion event.
  stickX_ = Key::Other;
  stickY_ = Key::Other;
}

double GamepadKeys::NextRepeatTime() const {
  return repeating_ ? repeating_->next : std::numeric_limits<double>::infinity();
}

}  // namespace vantrel
