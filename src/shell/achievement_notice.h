#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "board/unlock_notice.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class MenuOpener;
class SceneObject;
class TextLabel;

// The small note that an achievement was just unlocked: "Achievement unlocked" over its title,
// on a card above the board for a few seconds. Several unlocked together show one after the
// other. It pops up to its size, or shows at once with reduced motion. The script sits on a
// holder that stays active; the card below it comes and goes. During play it stands clear of
// the objective and of what flies to it; once the game has ended it waits until the end card
// has come to rest and stands where the card has no text. One on show as the game ends makes
// way for the card and is told again, in full, once the card rests.
class AchievementNotice : public Script, public UnlockNotice {
 public:
  static constexpr double kShowDuration = 2.5;
  static constexpr double kPopDuration = 0.2;
  static constexpr const char* kHeading = "Achievement unlocked";

  SceneObject* card = nullptr;  // scene
  TextLabel* label = nullptr;   // scene
  // The holder's anchored positions during play and after the end.
  Vector2 playPlace;  // scene
  Vector2 endPlace;   // scene
  // Tells the ending: the finale has run, and the end card has come to rest.
  const MenuOpener* menuOpener = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;
  bool WantsFrames() const override { return false; }

  // Shows the note for `title` now, or after those already waiting.
  void Show(std::string_view title) override;
  // The text on screen, or nothing.
  std::optional<std::string> shownText() const;

 private:
  Routine ShowWaiting();
  bool GameEnded() const;
  bool EndCardMoving() const;
  void StandAt(Vector2 place);
  void PopUp();

  std::deque<std::string> waiting_;
  RoutineHandle showing_;
  TweenHandle pop_;
};

}  // namespace vantrel
