#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class Button;
class ScalingObjectController;

// The info tab's close button: the info tab shrinks away and the store panel grows back.
class CloseStoreInfoBtn : public Script {
 public:
  ScalingObjectController* StorePanel = nullptr;
  ScalingObjectController* InfoTab = nullptr;

  // Adds ReturnToStore to the press of the button on the same object.
  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  // Taken only while the info tab stands settled in view, so a second tap while the
  // panels change over starts nothing more.
  void ReturnToStore();
  Routine FadeToStore();

 private:
  Button* button_ = nullptr;
};

}  // namespace vantrel
