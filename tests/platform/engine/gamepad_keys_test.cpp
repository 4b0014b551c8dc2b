/*
 * Feeds hand-made controller events to GamepadKeys and checks the key presses that come back. Take
 * turns an event into at most one press, Repeat gives further presses while a direction is held,
 * and NextRepeatTime tells when the next is due, or infinity when none is. The tests pass every
 * time in themselves, in seconds, so no real clock is involved. What is held carries over from
 * call to call, so the order of calls matters.
 */
#include "platform/engine/gamepad_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vantrel {
namespace {

WindowEvent Button(PadButton button, bool down = true) {
  WindowEvent e;
  e.type = down ? WindowEvent::Type::PadButtonDown : WindowEvent::Type::PadButtonUp;
  e.button = button;
  return e;
}

WindowEvent Stick(PadAxis axis, float value) {
  WindowEvent e;
  e.type = WindowEvent::Type::PadAxisMotion;
  e.axis = axis;
  e.axisValue = value;
  return e;
}

WindowEvent Removed() {
  WindowEvent e;
  e.type = WindowEvent::Type::PadRemoved;
  return e;
}

// Turns "no press" into Key::Other, so that a missing press fails a comparison instead of
// dereferencing an empty optional.
Key KeyOf(const std::optional<GamepadKeys::Press>& press) {
  return press ? press->key : Key::Other;
}

TEST(GamepadKeys, EachButtonIsTheKeyItStandsFor) {
  struct Case {
    PadButton button;
    Key key;
    KeyModifiers modifiers;
  };
  const Case cases[] = {
      {PadButton::DpadUp, Key::Up, {}},
      {PadButton::DpadDown, Key::Down, {}},
      {PadButton::DpadLeft, Key::Left, {}},
      {PadButton::DpadRight, Key::Right, {}},
      {PadButton::B, Key::Escape, {}},
      {PadButton::Start, Key::P, {}},
      {PadButton::LeftShoulder, Key::Tab, {.shift = true}},
      {PadButton::RightShoulder, Key::Tab, {}},
      // Unasked, A confirms.
      {PadButton::A, Key::Return, {}},
  };
  for (const Case& c : cases) {
    GamepadKeys pad;
    const auto press = pad.Take(Button(c.button), 0.0);
    ASSERT_TRUE(press) << static_cast<int>(c.button);
    EXPECT_EQ(press->key, c.key) << static_cast<int>(c.button);
    EXPECT_EQ(press->modifiers, c.modifiers) << static_cast<int>(c.button);
    // Releases give nothing.
    EXPECT_FALSE(pad.Take(Button(c.button, false), 0.1)) << static_cast<int>(c.button);
  }
}

TEST(GamepadKeys, AIsWhatTheGameSaysAtThePress) {
  GamepadKeys pad;
  Key confirm = Key::Space;
  int asked = 0;
  // The callback reads confirm by reference, so the change below is seen without setting it again.
  pad.SetConfirmKey([&] {
    ++asked;
    return confirm;
  });
  EXPECT_EQ(KeyOf(pad.Take(Button(PadButton::A), 0.0)), Key::Space);
  confirm = Key::Return;
  EXPECT_EQ(KeyOf(pad.Take(Button(PadButton::A), 0.1)), Key::Return);
  // Only A asks.
  pad.Take(Button(PadButton::B), 0.2);
  EXPECT_EQ(asked, 2);
}

TEST(GamepadKeys, AHeldDirectionRepeatsAfterADelayAtItsPeriodUntilLetGo) {
  GamepadKeys pad;
  EXPECT_TRUE(std::isinf(pad.NextRepeatTime()));
  EXPECT_EQ(KeyOf(pad.Take(Button(PadButton::DpadRight), 1.0)), Key::Right);
  EXPECT_DOUBLE_EQ(pad.NextRepeatTime(), 1.0 + GamepadKeys::kRepeatDelay);
  // Frames of 1/60 s: nothing before the delay, then one step per period.
  int repeats = 0;
  double firstRepeat = 0.0;
  for (int frame = 1; frame <= 60; ++frame) {
    const double now = 1.0 + frame / 60.0;
    if (const auto press = pad.Repeat(now)) {
      EXPECT_EQ(press->key, Key::Right);
      if (repeats++ == 0) firstRepeat = now;
    }
  }
  // The delay of 0.4 s ends at frame 24, but rounding may push the first repeat into the next
  // frame.
  EXPECT_NEAR(firstRepeat, 1.0 + GamepadKeys::kRepeatDelay, 1.0 / 60.0);
  // 0.4 s, then 0.5 s … 1.0 s.
  EXPECT_EQ(repeats, 7);
  pad.Take(Button(PadButton::DpadRight, false), 2.0);
  EXPECT_FALSE(pad.Repeat(5.0));
  EXPECT_TRUE(std::isinf(pad.NextRepeatTime()));
}

TEST(GamepadKeys, ALateFrameStepsOnceAndTheLastDirectionPressedRepeats) {
  GamepadKeys pad;
  pad.Take(Button(PadButton::DpadUp), 0.0);
  // Pressed at 0.0 and asked only at 3.0, the repeat has missed many periods; it gives one step,
  // drops the rest and counts the next period from 3.0.
  EXPECT_EQ(KeyOf(pad.Repeat(3.0)), Key::Up);
  EXPECT_FALSE(pad.Repeat(3.0));
  EXPECT_DOUBLE_EQ(pad.NextRepeatTime(), 3.0 + GamepadKeys::kRepeatPeriod);
  // A second direction takes the repeat over; letting go of the first changes nothing.
  EXPECT_EQ(KeyOf(pad.Take(Button(PadButton::DpadLeft), 3.05)), Key::Left);
  // Up no longer owns the repeat, so Left's stays due 0.4 s after its own press, at 3.45.
  pad.Take(Button(PadButton::DpadUp, false), 3.1);
  EXPECT_EQ(KeyOf(pad.Repeat(3.05 + GamepadKeys::kRepeatDelay)), Key::Left);
}

TEST(GamepadKeys, TheStickStepsPastHalfWayAndRestsBelowAThird) {
  GamepadKeys pad;
  EXPECT_FALSE(pad.Take(Stick(PadAxis::LeftX, 0.4f), 0.0));
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftX, 0.6f), 0.0)), Key::Right);
  // A wobble about the edge is still the same push: no second step, the repeat goes on.
  EXPECT_FALSE(pad.Take(Stick(PadAxis::LeftX, 0.45f), 0.1));
  // From 0.45 back to 0.7 is no new step, because the stick never came to rest below a third.
  EXPECT_FALSE(pad.Take(Stick(PadAxis::LeftX, 0.7f), 0.2));
  // Due at 0.4 s, counted from the push at 0.0: the wobble did not restart the delay.
  EXPECT_EQ(KeyOf(pad.Repeat(GamepadKeys::kRepeatDelay)), Key::Right);
  EXPECT_FALSE(pad.Take(Stick(PadAxis::LeftX, 0.1f), 0.5));
  EXPECT_FALSE(pad.Repeat(2.0));
  // Straight across to the other side; y grows downwards.
  pad.Take(Stick(PadAxis::LeftX, 0.9f), 3.0);
  // No rest is reported in between, so the change of side alone must count as a new push.
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftX, -0.9f), 3.1)), Key::Left);
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftY, -1.0f), 3.2)), Key::Up);
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftY, 0.0f), 3.3)), Key::Other);
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftY, 1.0f), 3.4)), Key::Down);
}

TEST(GamepadKeys, AControllerUnpluggedLetsGoOfWhatItHeld) {
  GamepadKeys pad;
  pad.Take(Stick(PadAxis::LeftX, 1.0f), 0.0);
  // The newer press takes the repeat over while the stick stays pushed, so the removal has two
  // holds to clear.
  pad.Take(Button(PadButton::DpadDown), 0.1);
  pad.Take(Removed(), 0.2);
  EXPECT_FALSE(pad.Repeat(5.0));
  // The stick is at rest again: a new push is a new step.
  EXPECT_EQ(KeyOf(pad.Take(Stick(PadAxis::LeftX, 1.0f), 6.0)), Key::Right);
}

}  // namespace
}  // namespace vantrel
