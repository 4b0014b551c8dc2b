#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class GameModeManager;
class SceneObject;
class GameServicesClient;
class MenuOpener;
class TextLabel;

// The final score panel as the player reads it: how the game ended, the final score
// counting up once the panel has come to rest, the best score of the mode on this device's
// leaderboard with a "New best!" mark for a posted score that beat it, how the game went
// (moves, best combo, tiles cleared, in Time Attack the time played) and the credits paid.
// Without a best to show, what stands below it moves up into its place.
class EndCard : public Script {
 public:
  // Seconds the final score takes to count up.
  static constexpr double kCountDuration = 0.8;

  TextLabel* titleTxt = nullptr;       // scene
  TextLabel* scoreTxt = nullptr;       // scene: the final score label
  TextLabel* bestTxt = nullptr;        // scene
  SceneObject* newBestMark = nullptr;  // scene: hidden unless the score is a new best
  TextLabel* creditsTxt = nullptr;     // scene
  TextLabel* movesTxt = nullptr;       // scene
  TextLabel* bestComboTxt = nullptr;   // scene
  TextLabel* tilesTxt = nullptr;       // scene
  // Shown in Time Attack only.
  TextLabel* timePlayedTxt = nullptr;  // scene
  // Holds the figures and the payout; it rises by `bestLineHeight` when no best shows.
  SceneObject* belowBest = nullptr;            // scene
  float bestLineHeight = 0.0f;                 // scene
  MenuOpener* menuOpener = nullptr;            // scene
  GameModeManager* gameModeManager = nullptr;  // scene
  // Where the best scores are read; without it the best line stays empty.
  GameServicesClient* gameServices = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;

  // Reads the best score of the mode as it stands before this game posts one: called by the
  // ending just before it posts (Show reads it if nothing did), so that no game waits at its
  // start for the leaderboards.
  void LoadBestBefore();

  // Called by the finale once the score is final and the credits are paid.
  void Show(std::int32_t creditsPaid);

  // "Time's up!", "Out of turns!", "Tutorial complete!" or "Game over" (given up).
  std::string EndingTitle() const;
  // The ending posts the score to the mode's leaderboard: the clock or the turns ran out.
  bool ScorePosted() const;
  bool newBest() const { return newBest_; }
  // "2:05" for 1250 tenths: whole seconds, as the clock shows them.
  static std::string TimePlayedText(int tenths);
  bool counting() const { return count_.IsActive(); }

 private:
  void ShowBest(std::optional<std::int64_t> best);
  void ShowFigures();
  Routine CountWhenAtRest();

  bool bestBeforeAsked_ = false;
  std::optional<std::int64_t> bestBefore_;
  bool newBest_ = false;
  TweenHandle count_;
  std::optional<float> belowBestRest_;
};

}  // namespace vantrel
