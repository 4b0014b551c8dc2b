/*
 * Polls the stock of one power-up and writes it into a label. The repeating call starts on the
 * first frame, and a tick with the label or the key unset changes nothing.
 */
#include "shell/owned_count_text.h"

#include <string>

#include "economy/power_ups.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void OwnedCountText::OnFirstFrame() {
  InvokeRepeating([this] { UpdateText(); }, 0.0, kRefreshPeriod);
}

std::vector<RequiredReference> OwnedCountText::RequiredReferences() const {
  return {{"stockKey", stockKey}, {"text", text}};
}

void OwnedCountText::UpdateText() {
  if (text == nullptr || stockKey == nullptr) return;
  text->text = "You have " + std::to_string(PowerUps::GetPowerUpLeft(stockKey));
}

}  // namespace vantrel
