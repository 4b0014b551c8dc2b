#include "shell/achievement_notice.h"

#include <utility>

#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"

namespace vantrel {
namespace {

// The size the card pops up from.
constexpr float kPopFrom = 0.6f;

}  // namespace

std::vector<RequiredReference> AchievementNotice::RequiredReferences() const {
  return {{"card", card}, {"label", label}};
}

void AchievementNotice::OnFirstFrame() {
  if (card != nullptr && !showing_.IsRunning()) card->SetActive(false);
}

void AchievementNotice::Show(std::string_view title) {
  waiting_.emplace_back(title);
  if (!showing_.IsRunning()) showing_ = StartRoutine(ShowWaiting());
}

std::optional<std::string> AchievementNotice::shownText() const {
  if (card == nullptr || label == nullptr || !card->activeSelf()) return std::nullopt;
  return label->text;
}

Routine AchievementNotice::ShowWaiting() {
  while (!waiting_.empty() && card != nullptr && label != nullptr) {
    label->text = std::string(kHeading) + "\n" + waiting_.front();
    waiting_.pop_front();
    card->SetActive(true);
    if (PlayerPreferences::reducedMotion) {
      card->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
      co_await Wait::Seconds(kShowDuration);
    } else {
      card->transform().SetLocalScale({kPopFrom, kPopFrom, 1.0f});
      TweenScale(*card, {1.0f, 1.0f, 1.0f}, kPopDuration, Ease::OutBack);
      co_await Wait::Seconds(kShowDuration);
    }
    card->SetActive(false);
  }
}

}  // namespace vantrel
