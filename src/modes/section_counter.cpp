/*
 * Leads the tutorial from one section to the next. A finished task reaches NextSection(), which
 * raises advancing_ and starts a routine that waits for the board to settle, counts the section
 * up, shrinks the board away and opens the next message.
 */
#include "modes/section_counter.h"

#include <string>

#include "board/board_controller.h"
#include "modes/game_mode_manager.h"
#include "modes/menu_finale.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

constexpr double kPauseBeforeNext = 0.5;

}  // namespace

std::vector<RequiredReference> SectionCounter::RequiredReferences() const {
  std::vector<RequiredReference> references = ObjectiveTracker::RequiredReferences();
  references.emplace_back("gameModeManager", gameModeManager);
  return references;
}

void SectionCounter::OnFirstFrame() { ShowSection(); }

void SectionCounter::ShowSection() {
  if (auto* label = sceneObject().GetComponent<TextLabel>()) {
    label->text =
        "Section:\n" + std::to_string(sectionCurrent) + "/" + std::to_string(sectionCount);
  }
}

void SectionCounter::NextSection() {
  if (gameOver || advancing_) return;
  // Raised before the routine starts, so a second report in the same frame is already turned away.
  advancing_ = true;
  StartRoutine(NextSectionRoutine());
}

std::optional<int> SectionCounter::SectionsDone() const {
  const MenuFinale* menu = sceneObject().GetComponentInParent<MenuFinale>();
  // The last section needs the finale as proof that it was completed. Of 8 sections, showing the
  // third gives 2, showing the eighth gives 7, and the eighth after the finale gives 8.
  const bool ended = menu != nullptr && menu->FinaleDone() && sectionCurrent == sectionCount;
  return ended ? sectionCount : sectionCurrent - 1;
}

Routine SectionCounter::NextSectionRoutine() {
  // A power-up that a cascade allows (Overtime) may finish a section mid-cascade: the board is
  // hidden only once it has settled, or the cascade's end would wake it under the message.
  if (bc != nullptr) {
    co_await Wait::Until([this] { return !bc->isDestroying(); });
    bc->SetEnableTileColliders(false);
  }
  co_await Wait::Seconds(kPauseBeforeNext);
  ++sectionCurrent;
  ShowSection();
  if (bc != nullptr) {
    bc->ScaleTilesDown();
    co_await Wait::For(bc->scalingSequence());
    // Hidden only after the shrinking has finished, or the tiles would vanish in mid-tween.
    bc->SetEnableBoard(false);
  }
  if (gameModeManager != nullptr) {
    gameModeManager->tutorialOpens = true;
    co_await gameModeManager->ShowTutorialMessage(true);
    gameModeManager->tutorialShown = true;
    gameModeManager->tutorialOpens = false;
  }
  // Lowered only after the message has opened, so tasks reported during the pause or the shrinking
  // are dropped.
  advancing_ = false;
}

}  // namespace vantrel
