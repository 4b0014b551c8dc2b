/*
 * Polls the state of each power-up script and repaints a button when that state differs from the
 * one last painted. Separately, a press on an empty button plays a sound and may raise a note,
 * which a timed routine or a change of phase hides again. OnFirstFrame has to run before the first
 * repaint, because it records the colours from which the dimmed ones are worked out.
 */
#include "economy/power_up_looks.h"

#include "board/audio_manager.h"
#include "board/effect_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "rules/game_mode.h"

namespace vantrel {
namespace {

bool Dimmed(PowerUpState state) {
  return state == PowerUpState::NotNow || state == PowerUpState::Used ||
         state == PowerUpState::Empty;
}

}  // namespace

std::vector<RequiredReference> PowerUpLooks::RequiredReferences() const {
  return {{"slots[0].powerUp", slots[0].powerUp},
          {"slots[1].powerUp", slots[1].powerUp},
          {"slots[2].powerUp", slots[2].powerUp},
          {"slots[3].powerUp", slots[3].powerUp},
          {"slots[0].face", slots[0].face},
          {"slots[1].face", slots[1].face},
          {"slots[2].face", slots[2].face},
          {"slots[3].face", slots[3].face},
          {"note", note}};
}

void PowerUpLooks::OnFirstFrame() {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Dimming starts from this saved colour and not from the current one, so it doesn't build up:
    // alpha 255 becomes 102 each time, where a second pass over 102 would give 40.
    if (slots[i].face != nullptr) faceColors_[i] = slots[i].face->color;
  }
  if (note != nullptr) note->SetActive(false);
}

void PowerUpLooks::OnFrame() {
  // The note belongs to the buttons: it goes when the menu or the end takes them away.
  const GamePhase* phase = slots[0].powerUp != nullptr ? slots[0].powerUp->phase : nullptr;
  // The first slot's phase stands for all four buttons.
  if (note != nullptr && note->activeSelf() && phase != nullptr &&
      (phase->Holds(Phase::MenuHeld) || phase->Holds(Phase::Ending) || phase->Holds(Phase::Over))) {
    note->SetActive(false);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].powerUp == nullptr) continue;
    const PowerUpState state = slots[i].powerUp->State();
    // shown_ starts without a value, which differs from every state, so each slot with a script is
    // painted at least once.
    if (shown_[i] != state) Show(i, state);
  }
}

bool PowerUpLooks::WantsFrames() const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].powerUp != nullptr && shown_[i] != slots[i].powerUp->State()) return true;
  }
  return false;
}

void PowerUpLooks::Show(std::size_t slot, PowerUpState state) {
  shown_[slot] = state;
  const Slot& s = slots[slot];
  const bool dimmed = Dimmed(state);
  if (s.face != nullptr) {
    Color color = faceColors_[slot];
    if (dimmed) color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * kDimAlpha);
    s.face->color = color;
  }
  for (TextLabel* text : s.texts) {
    if (text == nullptr) continue;
    if (dimmed) {
      text->SetPropertyOverrides(FadedOverrides(text->drawnMaterial(), kDimAlpha));
    } else {
      text->ClearPropertyOverrides();
    }
  }
  if (s.usedMark != nullptr && s.usedMark->activeSelf() != (state == PowerUpState::Used)) {
    s.usedMark->SetActive(state == PowerUpState::Used);
  }
}

void PowerUpLooks::Pressed(std::size_t slot) {
  if (slot >= slots.size() || slots[slot].powerUp == nullptr) return;
  // State() reports NotNow ahead of Empty, so a button without stock stays silent while the phase
  // doesn't offer it.
  if (slots[slot].powerUp->State() != PowerUpState::Empty) return;
  AudioManager::PlayEffect(engine().scenes(), kRefusedSound);
  // The tutorial hands out its own counts: the store has nothing to do with them.
  if (GameModeManagerState::mode == GameMode::Tutorial || note == nullptr) return;
  note->SetActive(true);
  // Without this the earlier timer would cut the note short. Presses at 0 and 1.5 seconds keep it
  // up until 3.5, not 2.0.
  if (noteTimer_.IsRunning()) StopRoutine(noteTimer_);
  noteTimer_ = StartRoutine(HideNoteLater());
}

Routine PowerUpLooks::HideNoteLater() {
  co_await Wait::Seconds(kNoteSeconds);
  if (note != nullptr) note->SetActive(false);
}

}  // namespace vantrel
