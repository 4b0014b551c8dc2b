#pragma once

#include <array>
#include <functional>
#include <memory>

namespace vantrel {

namespace detail {
struct TweenCore;
}

// Three floats (a position, a scale) as the vector tweens and shakes read and write them.
using Float3 = std::array<float, 3>;

// A shared reference to a tween, a shake or a sequence (all are "animations"); copies refer
// to the same animation. An empty handle, and a handle whose animation was killed or has
// completed, stay safe to use: queries answer false (IsComplete answers whether it
// completed) and controls do nothing.
//
// Life of an animation: made by TweenManager, playing unless paused; after its delay it
// reads its start value and runs for its duration; when it reaches the end it sets its
// final value, counts as complete, calls its completion callback and is gone (inactive).
// A killed animation stops where it is and calls nothing. A tween placed in a sequence is
// driven by the sequence: its own Play, Pause, Kill and Complete are ignored.
class TweenHandle {
 public:
  TweenHandle() = default;

  // True when the handle refers to an animation (alive or not).
  explicit operator bool() const { return core_ != nullptr; }

  // Waits this long (game seconds) before it starts. Set it before the animation first
  // advances, and for a tween that goes into a sequence before it is added.
  const TweenHandle& SetDelay(double seconds) const;
  // Called once when the animation completes (at its end or through Complete), not on Kill.
  const TweenHandle& OnComplete(std::function<void()> callback) const;
  // Ties the animation to the lifetime of what it animates: once the linked object has
  // died the animation is killed at its next step, before it would read or write a value.
  const TweenHandle& SetLink(std::weak_ptr<const void> lifetime) const;
  // Moves the value on in steps of 1/stepsPerSecond seconds instead of every frame, so that
  // the loop can rest between them: for slow, gentle motion whose steps the eye cannot tell
  // apart (a pulse over a board at rest). The end is still exact. Not for a sequence's tween.
  const TweenHandle& SetStepRate(double stepsPerSecond) const;

  void Play() const;
  void Pause() const;
  // Stops the animation where it stands; no final value, no callback.
  void Kill() const;
  // Jumps to the end: the final values are set, callbacks run, then the animation is gone.
  void Complete() const;

  // Not killed and not yet complete.
  bool IsActive() const;
  // Active and not paused (also while still in its delay).
  bool IsPlaying() const;
  // Reached its end (or was completed); stays true after it is gone.
  bool IsComplete() const;
  // Seconds from start to end, without the delay; for a sequence its whole length.
  double Duration() const;

 protected:
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  std::shared_ptr<detail::TweenCore> core_;

  friend class TweenManager;
  friend class SequenceHandle;
  friend struct detail::TweenCore;
};

// A sequence: tweens placed at start offsets on one timeline, which plays, pauses, kills
// and completes as one animation. Tweens are added before the sequence first advances, and
// only tweens that have not started and belong to no sequence can be added (the adders
// answer false otherwise and change nothing). Sequences do not nest.
//
// Offsets: Append places a tween at the current end of the sequence plus the tween's delay;
// Join places it at the start of the previously added tween plus its own delay (so joined
// delays add up); Insert places it at the given offset plus its delay. The sequence lasts
// until its last tween ends.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  bool Append(const TweenHandle& tween) const;
  bool Join(const TweenHandle& tween) const;
  bool Insert(double atSeconds, const TweenHandle& tween) const;

 private:
  explicit SequenceHandle(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}

  friend class TweenManager;
};

// How a shake moves a position: the offsets turn direction vibrato times per second, each
// new direction roughly opposite the previous one, off by up to randomness degrees. An
// offset never exceeds strength on any axis (give z a strength of 0 to shake in the plane);
// fadeOut shrinks the offsets to nothing towards the end; snapping rounds the shaken
// position to whole units. The shake always ends exactly on the position it started from.
struct ShakeSettings {
  double duration = 1.0;
  Float3 strength{1.0f, 1.0f, 0.0f};
  int vibrato = 10;
  float randomness = 90.0f;
  bool snapping = false;
  bool fadeOut = true;

  // A shake in the plane (x and y by `strength`, z still) that keeps its strength to the end.
  static ShakeSettings Steady(double duration, float strength, int vibrato) {
    ShakeSettings settings;
    settings.duration = duration;
    settings.strength = {strength, strength, 0.0f};
    settings.vibrato = vibrato;
    settings.fadeOut = false;
    return settings;
  }
};

}  // namespace vantrel
