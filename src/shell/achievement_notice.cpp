/*
 * Queues the titles of unlocked achievements and shows them in turn on one card. Show appends a
 * title and starts the ShowWaiting routine unless it is already running; the routine empties the
 * queue, placing, filling, popping up and hiding the card for each title. The menu opener's two
 * flags tell it when to hold back and which place to use.
 */
#include "shell/achievement_notice.h"

#include <utility>

#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "platform/engine/ui_rect.h"
#include "shell/menu_opener.h"

namespace vantrel {
namespace {

// The size the card pops up from.
constexpr float kPopFrom = 0.6f;

}  // namespace

std::vector<RequiredReference> AchievementNotice::RequiredReferences() const {
  return {{"card", card}, {"label", label}, {"menuOpener", menuOpener}};
}

void AchievementNotice::OnFirstFrame() {
  // A routine already running owns the card's visibility, so a note requested before the first
  // frame is not hidden here.
  if (card != nullptr && !showing_.IsRunning()) card->SetActive(false);
}

void AchievementNotice::Show(std::string_view title) {
  waiting_.emplace_back(title);
  // A running routine finds the new title when it next tests the queue; a second one would compete
  // for the same card and label.
  if (!showing_.IsRunning()) showing_ = StartRoutine(ShowWaiting());
}

std::optional<std::string> AchievementNotice::shownText() const {
  if (card == nullptr || label == nullptr || !card->activeSelf()) return std::nullopt;
  return label->text;
}

bool AchievementNotice::GameEnded() const {
  // Without a menu opener the game counts as still running, so notes use playPlace.
  return menuOpener != nullptr && menuOpener->finaleDone;
}

bool AchievementNotice::EndCardMoving() const {
  return GameEnded() && !menuOpener->finalScoreShown;
}

void AchievementNotice::StandAt(Vector2 place) {
  if (auto* rect = sceneObject().GetComponent<UiRect>()) rect->offset = place;
}

void AchievementNotice::PopUp() {
  // An earlier pop still in progress would go on writing the scale set below.
  pop_.Kill();
  if (PlayerPreferences::reducedMotion) {
    card->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    return;
  }
  card->transform().SetLocalScale({kPopFrom, kPopFrom, 1.0f});
  pop_ = TweenScale(*card, {1.0f, 1.0f, 1.0f}, kPopDuration, Ease::OutBack);
}

Routine AchievementNotice::ShowWaiting() {
  while (!waiting_.empty() && card != nullptr && label != nullptr) {
    // The end card slides in over the place of play: what is earned at the end waits for it.
    while (EndCardMoving()) co_await Wait::NextFrame();
    // Kept for the whole showing, so that a change in GameEnded() ends the loop below early.
    const bool ended = GameEnded();
    StandAt(ended ? endPlace : playPlace);
    std::string title = std::move(waiting_.front());
    waiting_.pop_front();
    label->text = std::string(kHeading) + "\n" + title;
    card->SetActive(true);
    PopUp();
    double shown = 0.0;
    while (shown < kShowDuration && ended == GameEnded()) {
      co_await Wait::NextFrame();
      // Counts frame time from zero for each showing: a note cut short after 2 seconds gets the
      // full 2.5 when it is told again, still ahead of later titles.
      shown += engine().deltaTime();
    }
    card->SetActive(false);
    // Cut short by the end of the game: told again, in full, below the card.
    if (ended != GameEnded()) waiting_.push_front(std::move(title));
  }
}

}  // namespace vantrel
