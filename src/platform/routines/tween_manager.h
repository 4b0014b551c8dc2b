#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/routines/easing.h"
#include "platform/routines/tween.h"

namespace vantrel {

// Makes and drives every tween, shake and sequence. The frame loop calls Advance once per
// frame with the frame's game time; completion callbacks run inside Advance, and what they
// start first moves on the next Advance.
class TweenManager {
 public:
  // The default easing when a caller sets none.
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  TweenManager();

  // A float from its current value (read through get when the tween starts) to target.
  TweenHandle ToFloat(std::function<float()> get, std::function<void(float)> set, float target,
                      double duration, Ease ease = kDefaultEase);
  // Three floats at once (a scale, a position) with one progress.
  TweenHandle ToFloat3(std::function<Float3()> get, std::function<void(const Float3&)> set,
                       Float3 target, double duration, Ease ease = kDefaultEase);
  // Shakes a position around the value get reads when the shake starts.
  TweenHandle Shake(std::function<Float3()> get, std::function<void(const Float3&)> set,
                    const ShakeSettings& settings);
  // An empty sequence, playing; Pause it at once to build it paused.
  SequenceHandle NewSequence();

  // Moves every playing animation on by dt game seconds (negative counts as 0).
  void Advance(double dt);

  // Room for this many tweens and sequences at once; more still work, they only cost an
  // allocation when they arrive.
  void SetCapacity(std::size_t tweens, std::size_t sequences);
  std::size_t Capacity() const;

  // Seeds the random source of shakes, for repeatable paths.
  void SeedRandom(std::uint32_t seed);

  // Animations alive and not inside a sequence (a sequence counts as one).
  std::size_t ActiveCount() const;
  // Game seconds until an Advance next moves anything: 0 while an animation moves every
  // frame (its delay included), infinity while none plays.
  double NextStepIn() const;

 private:
  TweenHandle Add(std::shared_ptr<detail::TweenCore> core);

  std::vector<std::shared_ptr<detail::TweenCore>> animations_;
  std::mt19937 random_;
};

}  // namespace vantrel
