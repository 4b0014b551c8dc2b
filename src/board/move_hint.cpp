#include "board/move_hint.h"

#include "board/board_controller.h"
#include "board/game_phase.h"
#include "board/pulse.h"
#include "board/tile_view.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/prefs/preferences.h"
#include "rules/game_mode.h"

namespace vantrel {

std::vector<RequiredReference> MoveHint::RequiredReferences() const {
  return {{"bc", bc}, {"phase", phase}};
}

bool MoveHint::Wanted() const {
  if (GameModeManagerState::mode == GameMode::Tutorial) return false;
  return preferences == nullptr || preferences->GetInt("hint", 1) != 0;
}

bool MoveHint::BoardSettled() const {
  if (bc == nullptr || phase == nullptr || !phase->Settled()) return false;
  if (engine().input().isPressed()) return false;
  // The board stands at full size and takes drags (not shrunk for a power-up).
  const SceneObject* corner = bc->tileView->activeTileObjects()[0][0];
  const auto* collider = corner != nullptr ? corner->GetComponent<BoxCollider>() : nullptr;
  return collider != nullptr && collider->enabled() && corner->transform().localScale().x > 0.999f;
}

void MoveHint::OnFrame() {
  if (phase != nullptr && phase->Holds(Phase::DeadBoardNotice)) afterNotice_ = true;
  if (engine().input().playerActedThisFrame()) afterNotice_ = false;
  if (engine().input().playerActedThisFrame() || !BoardSettled() || !Wanted()) {
    EndRest();
    return;
  }
  const double now = engine().time();
  // The notice told of a dead board that the full search may yet find a move on: that move
  // is shown at once.
  const double delay = afterNotice_ ? 0.0 : kHintDelay;
  afterNotice_ = false;
  if (!restStart_) {
    restStart_ = now;
    if (delay > 0.0) wake_ = StartRoutine(WakeAfter(delay));
  }
  // The clock's steps need not add up to the delay exactly.
  constexpr double kSlack = 1e-6;
  if (shown_ || searched_ || now - *restStart_ < delay - kSlack) return;
  searched_ = true;
  const std::vector<LineShift> shifts = FindCompletingMoves(*bc->boardLogic());
  if (!shifts.empty()) Show(shifts.front());
}

bool MoveHint::WantsFrames() const { return !restStart_ && BoardSettled() && Wanted(); }

void MoveHint::EndRest() {
  Clear();
  restStart_.reset();
  searched_ = false;
  if (wake_.IsRunning()) StopRoutine(wake_);
}

Routine MoveHint::WakeAfter(double seconds) { co_await Wait::Seconds(seconds); }

void MoveHint::Show(const LineShift& shift) {
  shown_ = shift;
  faces_ = LineFaces(*bc->tileView, shift.number, shift.isColumn);
  pulse_ = StartRoutine(Pulse());
}

void MoveHint::Clear() {
  // Clear alone leaves restStart_ and searched_ set, so the hint does not come back in the same
  // rest; EndRest resets them for the next one.
  if (!shown_) return;
  if (pulse_.IsRunning()) StopRoutine(pulse_);
  // The tween runs apart from the routine that waits for it; left alive, its next step would move
  // the faces again after Rest.
  pulseTween_.Kill();
  faces_.Rest();
  shown_.reset();
}

Routine MoveHint::Pulse() {
  // The short way round: a shift by 5 is the same move as 2 the other way.
  const float toward = shown_->distance <= BOARD_SIZE / 2 ? 1.0f : -1.0f;
  const bool isColumn = shown_->isColumn;
  const auto lean = [this, toward, isColumn](float amount) {
    lean_ = amount;
    const float along = toward * kPulseLean * amount;
    faces_.Place(isColumn ? Vector2{0.0f, along} : Vector2{along, 0.0f},
                 1.0f + kPulseGrowth * amount);
  };
  while (true) {
    for (const float target : {1.0f, 0.0f}) {
      pulseTween_ = engine().tweens().ToFloat([this] { return lean_; }, lean, target, kPulseHalf,
                                              Ease::InOutSine);
      pulseTween_.SetLink(sceneObject().lifetime()).SetStepRate(kGentlePulseStepRate);
      co_await Wait::For(pulseTween_);
    }
    co_await Wait::Seconds(kPulseRest);
  }
}

}  // namespace vantrel
