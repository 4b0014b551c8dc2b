#pragma once

namespace vantrel {

// The easing shapes the game's animations use.
enum class Ease {
  Linear,
  InOutSine,
  OutQuad,
  OutCubic,
  InCubic,
  InOutCubic,
  OutBack,
  InBack,
  OutQuart,
};

// The eased progress for a linear progress t. t is clamped to [0, 1]; the ends are exact
// (0 gives 0, 1 gives 1) so that a finished tween lands exactly on its target. The back
// shapes leave [0, 1] in between.
double EaseAt(Ease ease, double t);

// An opacity that stays whole until the last `fadeShare` (above 0) of the way (t from 0 to 1),
// then falls evenly to nothing at t = 1.
float FadeOutAlpha(float t, float fadeShare);

}  // namespace vantrel
