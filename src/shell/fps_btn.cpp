/*
 * Keeps the engine's frame-rate target and the label in step: the label is filled from the engine
 * at the start and from the new value on each press.
 */
#include "shell/fps_btn.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/services/analytics_client.h"

namespace vantrel {

void FPSBtn::OnFirstFrame() {
  if (FPSText != nullptr) FPSText->text = std::to_string(engine().targetFrameRate());
}

std::vector<RequiredReference> FPSBtn::RequiredReferences() const { return {{"FPSText", FPSText}}; }

void FPSBtn::FPSBtnAction() {
  // Anything but 30 goes to 30, so 120 becomes 30 and the next press gives 60.
  const int next = engine().targetFrameRate() == 30 ? 60 : 30;
  engine().SetTargetFrameRate(next);
  if (FPSText != nullptr) FPSText->text = std::to_string(next);
  if (analytics != nullptr) analytics->Send(DesignEvent{"Button:FPS:" + std::to_string(next)});
}

}  // namespace vantrel
