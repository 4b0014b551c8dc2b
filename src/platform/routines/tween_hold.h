#pragma once

#include "platform/routines/tween.h"

namespace vantrel {

// Holding an animation for a while: one that plays stops where it is, and playing it again
// later leaves alone what has finished or was never held.
inline void PauseIfPlaying(const TweenHandle& animation) {
  if (animation.IsActive() && animation.IsPlaying()) animation.Pause();
}

inline void PlayIfUnfinished(const TweenHandle& animation) {
  if (animation.IsActive() && !animation.IsComplete()) animation.Play();
}

}  // namespace vantrel
