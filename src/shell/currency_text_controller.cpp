#include "shell/currency_text_controller.h"

#include <string>

#include "economy/currency.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void CurrencyTextController::OnFirstFrame() {
  InvokeRepeating([this] { UpdateText(); }, 0.0, kRefreshPeriod);
}

std::vector<RequiredReference> CurrencyTextController::RequiredReferences() const {
  return {{"text", text}};
}

void CurrencyTextController::UpdateText() {
  if (text != nullptr) text->text = std::to_string(Currency::GetBalance());
}

}  // namespace vantrel
