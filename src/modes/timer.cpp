#include "modes/timer.h"

#include <string>

#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

void Timer::OnFirstFrame() {
  SafeMemory::SetInt(value_keys::kTime, INITIAL_TIME);
  ShowTime();
}

std::string Timer::TimeText(std::int32_t time) {
  return "Time left:\n" + std::to_string(time / 10) + "." + std::to_string(time % 10);
}

void Timer::ShowTime() {
  auto* label = sceneObject().GetComponent<TextLabel>();
  if (label == nullptr) return;
  label->text = TimeText(SafeMemory::GetInt(value_keys::kTime) - HeldBack());
}

void Timer::OnObjectiveRaised(std::int32_t gain) { CountGainUp(value_keys::kTime, gain, TimeText); }

void Timer::StartTimer() {
  if (playing) return;
  playing = true;
  counter = StartRoutine(MsCounter());
}

void Timer::StopTimer() {
  if (!playing) return;
  playing = false;
  StopRoutine(counter);
}

void Timer::SetEnableTimer(bool enabled) {
  if (enabled) {
    StartTimer();
  } else {
    StopTimer();
  }
}

Routine Timer::MsCounter() {
  if (SafeMemory::GetInt(value_keys::kTime) <= 0) {
    playing = false;
    StartEndGame();
    co_return;
  }
  // A new start waits a whole tenth: a pause discards the part of a tenth that had run.
  co_await Wait::Seconds(kTick);
  while (true) {
    const std::int32_t time = SafeMemory::GetInt(value_keys::kTime) - 1;
    SafeMemory::SetInt(value_keys::kTime, time);
    ++tenthsPlayed;
    ShowTime();
    if (time == kRedTime) {
      if (auto* label = sceneObject().GetComponent<TextLabel>()) label->SetMaterial(red);
    }
    if (time == kShakeTime) StartShakeTween();
    if (time <= 0) {
      playing = false;
      StartEndGame();
      co_return;
    }
    co_await Wait::Seconds(kTick);
  }
}

void Timer::StartShakeTween() {
  // Overtime can bring the clock past the mark a second time: a second loop on top of the
  // first would carry the label away from its place.
  if (shakeTween_.IsActive() || PlayerPreferences::reducedMotion) return;
  ShakeOnce();
}

void Timer::ShakeOnce() {
  if (SafeMemory::GetInt(value_keys::kTime) <= 0) return;
  shakeTween_ = ShakeAnchoredOrLocalPosition(sceneObject(), ShakeSettings::Steady(kTick, 5.0f, 50));
  shakeTween_.OnComplete([this] { ShakeOnce(); });
}

}  // namespace vantrel
