/*
 * Turns the end of a dead-board notice into lit glows and a line of text. OnFrame maintains the
 * notice flag and the stored board, derives the wanted look from them and applies it when it
 * differs from the one last shown. WantsFrames makes the same comparison, so frames are asked for
 * while there is something to judge or redraw.
 */
#include "economy/dead_board_cue.h"

#include <algorithm>

#include "board/board_controller.h"
#include "board/game_phase.h"
#include "economy/power_up_script.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "rules/game_mode.h"
#include "rules/move_search.h"

namespace vantrel {

std::vector<RequiredReference> DeadBoardCue::RequiredReferences() const {
  return {{"bc", bc},
          {"phase", phase},
          {"helpers[0].powerUp", helpers[0].powerUp},
          {"helpers[1].powerUp", helpers[1].powerUp},
          {"helpers[2].powerUp", helpers[2].powerUp},
          {"giveUpGlow", giveUpGlow},
          {"line", line},
          {"lineText", lineText}};
}

void DeadBoardCue::OnFirstFrame() {
  for (const Helper& helper : helpers) SetGlow(helper.glow, false);
  SetGlow(giveUpGlow, false);
  if (line != nullptr) line->SetActive(false);
}

DeadBoardCue::Look DeadBoardCue::Wanted() const {
  Look look;
  // The default Look is all off and equals the initial shown_, so a cue that has never appeared
  // asks for no frames.
  if (!dead_ || phase == nullptr || phase->Holds(Phase::MenuHeld)) return look;
  look.visible = true;
  bool any = false;
  for (std::size_t i = 0; i < helpers.size(); ++i) {
    const PowerUpScript* powerUp = helpers[i].powerUp;
    // An armed one has been chosen already: it wears its armed look.
    look.helpers[i] = powerUp != nullptr && powerUp->Usable() && !powerUp->Armed();
    // Armed power-ups count here though their glow stays off. With only the third helper in stock
    // and armed, no helper is lit, yet Give Up stays dark too.
    any = any || (powerUp != nullptr && powerUp->Usable());
  }
  look.giveUp = !any;
  return look;
}

void DeadBoardCue::OnFrame() {
  if (bc == nullptr || bc->boardLogic() == nullptr || phase == nullptr) return;
  const BoardGrid& board = bc->boardLogic()->activeTiles;
  const bool ended = phase->Holds(Phase::Ending) || phase->Holds(Phase::Over);
  // dead_ is a copy compared by value, so one changed digit ends the cue. This runs before the
  // judging below, which may store a new board in the same frame.
  if (ended || (dead_ && *dead_ != board)) dead_.reset();
  if (ended) noticeSeen_ = false;
  if (phase->Holds(Phase::DeadBoardNotice)) {
    noticeSeen_ = true;
  } else if (noticeSeen_ && phase->Settled()) {
    // Cleared before the search, so each notice leads to one search and not one per frame.
    noticeSeen_ = false;
    // The tutorial leads the player through its own boards and buttons.
    if (GameModeManagerState::mode != GameMode::Tutorial &&
        FindCompletingMoves(*bc->boardLogic()).empty()) {
      dead_ = board;
    }
  }
  const Look look = Wanted();
  if (!(look == shown_)) Show(look);
}

bool DeadBoardCue::WantsFrames() const {
  // While the menu holds the board the judgement waits: the menu's closing brings the frames.
  const bool judgeable = noticeSeen_ && phase != nullptr && phase->Settled();
  return judgeable || !(Wanted() == shown_);
}

void DeadBoardCue::SetGlow(SceneObject* glow, bool lit) {
  if (glow != nullptr && glow->activeSelf() != lit) glow->SetActive(lit);
}

void DeadBoardCue::Show(const Look& look) {
  shown_ = look;
  for (std::size_t i = 0; i < helpers.size(); ++i) SetGlow(helpers[i].glow, look.helpers[i]);
  SetGlow(giveUpGlow, look.giveUp);
  if (line != nullptr && line->activeSelf() != look.visible) line->SetActive(look.visible);
  if (lineText != nullptr && look.visible)
    lineText->text = look.giveUp ? kGiveUpOnly : kWithPowerUps;
  pulse_.Run(*this, look.visible && !PlayerPreferences::reducedMotion, [this] { PaintGlows(); });
}

void DeadBoardCue::PaintGlows() {
  const float alpha = kGlowLow + (kGlowHigh - kGlowLow) * std::clamp(pulse_.value(), 0.0f, 1.0f);
  // With the pulse at 0.5, alpha is 0.12 + 0.38 * 0.5 = 0.31, and 255 * 0.31 truncates to 79.
  const auto a = static_cast<std::uint8_t>(255.0f * alpha);
  for (SceneObject* glow : {helpers[0].glow, helpers[1].glow, helpers[2].glow, giveUpGlow}) {
    if (glow == nullptr) continue;
    for (const auto& part : glow->children()) {
      if (auto* image = part->GetComponent<Image>()) image->color.a = a;
    }
  }
}

}  // namespace vantrel
