#pragma once

#include <optional>
#include <vector>

#include "modes/objective_tracker.h"
#include "platform/routines/routine.h"

namespace vantrel {

class GameModeManager;

// The objective tracker of the Tutorial: counts its sections on the objective label and
// moves on to the next one when the task of a section is done.
class SectionCounter : public ObjectiveTracker {
 public:
  GameModeManager* gameModeManager = nullptr;  // scene
  int sectionCount = 8;
  // The section on screen, 1..sectionCount.
  int sectionCurrent = 1;

  // The label reads "Section:\n1/8".
  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // Starts the next section, unless the game is over or a section change is under way
  // (a task done twice in a row advances once).
  void NextSection();
  // Sections completed so far: every section passed, and the last one once the tutorial
  // has ended.
  std::optional<int> SectionsDone() const override;

  void OnSectionTaskDone() override { NextSection(); }
  int SectionShown() const override { return sectionCurrent; }

 private:
  // A short pause with the board frozen, the board shrinks away and the next message opens.
  Routine NextSectionRoutine();
  void ShowSection();

  bool advancing_ = false;
};

}  // namespace vantrel
