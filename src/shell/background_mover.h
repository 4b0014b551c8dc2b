#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class UiRect;

// Slides a background before a scene change by moving the right edge of its rectangle.
class BackgroundMover : public Script {
 public:
  static constexpr double kMoveDuration = 1.0;

  // Where the x of the rectangle's upper-right offset goes (scene data).
  float target = 0.0f;
  // The object's own rectangle, taken when the object is created.
  UiRect* rect = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // Finishes when the slide has completed.
  Routine MoveBackground();

 private:
  TweenHandle slide_;
};

}  // namespace vantrel
