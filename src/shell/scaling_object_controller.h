#pragma once

#include <string_view>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

// Scales a panel or HUD element in and out. A HUD element named in the loader's hand-over
// table takes the scale the previous game scene left it with.
class ScalingObjectController : public Script {
 public:
  static constexpr double fadeDuration = 0.5;

  // Scale in on the first frame unless already at full size.
  bool scaleUpOnStart = false;

  // The scale it grows to: 1 unless a layout makes the panel larger. A panel shown at its
  // full size, or still growing, takes the new one at once.
  void SetFullSize(float scale);
  float fullSize() const { return fullSize_; }

  void OnCreate() override;
  void OnFirstFrame() override;
  // Each finishes when its scaling has completed.
  Routine ScaleIn();
  Routine ScaleOut();
  bool IsScaling() const;
  // Grown to its normal size, within a thousandth (which no player can tell apart), and not
  // shrinking: a panel whose shrink has just begun is no longer at it. The menus take presses
  // that change their panels only then, so that no change starts over one still running.
  bool AtFullSize() const;
  // Active and at full size: the panel has settled in view.
  bool IsFullyShown() const;

  // The position of a HUD element's scale in the loader's gamePanelScales, or -1.
  static int HandOverIndex(std::string_view objectName);

 private:
  Vector3 FullScale() const { return {fullSize_, fullSize_, 1.0f}; }

  TweenHandle scaling_;
  bool shrinking_ = false;
  float fullSize_ = 1.0f;
};

}  // namespace vantrel
