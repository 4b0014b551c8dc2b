#include "shell/currency_text_controller.h"

#include <string>

#include "economy/currency.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void CurrencyTextController::OnFirstFrame() {
  const TimerHandle refresh = InvokeRepeating([this] { UpdateText(); }, 0.0, kRefreshPeriod);
  // While the label shows the balance, a refresh would change nothing: it rides on frames that
  // run anyway instead of waking a resting game five times a second.
  engine().timers().WakeOnlyWhen(refresh, [this] { return ShowsStaleBalance(); });
}

bool CurrencyTextController::ShowsStaleBalance() const {
  return text != nullptr && text->text != std::to_string(Currency::GetBalance());
}

std::vector<RequiredReference> CurrencyTextController::RequiredReferences() const {
  return {{"text", text}};
}

void CurrencyTextController::UpdateText() {
  if (text != nullptr) text->text = std::to_string(Currency::GetBalance());
}

}  // namespace vantrel
