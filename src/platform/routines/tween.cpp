/*
 * Drives tweens and sequences through time. Step adds frame time, takes off the delay, rounds to
 * the step rate and passes the result to Seek, which renders a tween through its driver or a
 * sequence by seeking its entries at their local times. A run ends in Finish or Kill, and both let
 * go of driver, callback and entries through Release. The handles guard the core: a tween inside a
 * sequence is no longer played, paused, killed or completed by itself.
 */
#include "platform/routines/tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/routines/tween_core.h"

namespace vantrel {

namespace detail {

namespace {

// Game time adds up frame steps in floating point: 0.05 s at 1/60 s per frame must end on
// the third frame, not the fourth.
constexpr double kTimeTolerance = 1e-7;
// A step counts as reached this early: the loop that rested until it wakes with real time,
// which may fall a hair short, and a frame a whole slot later would be a turn wasted.
constexpr double kStepSlack = 0.002;

}  // namespace

TweenCore::TweenCore(std::unique_ptr<TweenDriver> valueDriver, double seconds)
    : isSequence(valueDriver == nullptr),
      driver(std::move(valueDriver)),
      duration(std::max(seconds, 0.0)) {}

void TweenCore::Step(double dt) {
  if (LinkDead() && !killed) {
    Kill();
    return;
  }
  if (!playing || !Alive()) return;
  // Set even while the delay still runs; from here on SetDelay and Add are refused.
  advanced = true;
  elapsed += dt;
  if (elapsed < delay) return;
  double t = elapsed - delay;
  if (stepRate > 0.0 && t < duration - kTimeTolerance) {
    // At 10 steps a second, t = 0.25 renders as 0.2, while 0.099 already counts as 0.1 thanks to
    // the slack. The last stretch before the end skips the rounding, so the tween can finish off
    // the grid.
    const double step = std::floor((t + kStepSlack) * stepRate) / stepRate;
    if (step == steppedAt) return;
    steppedAt = step;
    t = std::min(step, duration);
  }
  Seek(t);
}

double TweenCore::NextStepIn() const {
  if (stepRate <= 0.0) return 0.0;
  const double t = elapsed - delay;
  if (t < 0.0) return -t;
  // At 10 steps a second and t = 0.25 the next step is 0.3, so the answer is 0.05; the end of the
  // tween caps it.
  const double next = (std::floor((t + kStepSlack) * stepRate) + 1.0) / stepRate;
  return std::max(0.0, std::min(next, duration) - t);
}

void TweenCore::Seek(double t) {
  if (LinkDead()) {
    Kill();
    return;
  }
  if (!Alive()) return;
  t = t >= duration - kTimeTolerance ? duration : t;
  // While this is set, Kill leaves the driver in place and CompleteNow only leaves a request,
  // because the setter on the stack still uses both.
  rendering = true;
  if (!isSequence) {
    if (!started) {
      // Begin waits for the first Seek, so a tween completed during its delay still begins before
      // it renders its end.
      started = true;
      driver->Begin();
    }
    if (!killed) driver->Render(t, duration);
    while (completeRequested && !killed) {
      completeRequested = false;
      t = duration;
      driver->Render(t, duration);
    }
  } else {
    started = true;
    RenderEntries(t);
    while (completeRequested && !killed) {
      completeRequested = false;
      t = duration;
      RenderEntries(t);
    }
  }
  rendering = false;
  if (killed) {
    Release();
    return;
  }
  if (t >= duration) Finish();
}

void TweenCore::RenderEntries(double t) {
  // By index: a callback of one tween may kill the sequence, which empties the list.
  for (std::size_t i = 0; i < entries.size() && !killed; ++i) {
    // The copy keeps the tween alive when a callback empties the list during its Seek.
    const std::shared_ptr<TweenCore> tween = entries[i].tween;
    const double local = t - entries[i].at;
    if (local >= 0.0 && tween->Alive())
      tween->Seek(local);
    else if (tween->LinkDead() && !tween->killed)
      tween->Kill();
  }
}

void TweenCore::Finish() {
  complete = true;
  playing = false;
  // The callback is moved out before Release clears it and runs last, when the tween already
  // counts as complete.
  std::function<void()> callback = std::move(onComplete);
  Release();
  if (callback) callback();
}

void TweenCore::Kill() {
  if (killed || complete) return;
  killed = true;
  playing = false;
  // Entries that have already completed ignore this. No completion callback runs for a killed
  // tween.
  for (const Entry& entry : entries) entry.tween->Kill();
  // A tween killed from inside its own setter lets go of it once the setter has returned.
  if (!rendering) Release();
}

void TweenCore::Release() {
  if (released) return;
  released = true;
  driver.reset();
  onComplete = nullptr;
  // The back pointer does not own the sequence and would dangle if a tween's handle outlived it.
  for (const Entry& entry : entries) entry.tween->sequence = nullptr;
  entries.clear();
}

void TweenCore::CompleteNow() {
  if (sequence != nullptr) return;
  if (LinkDead()) {
    Kill();
    return;
  }
  if (!Alive()) return;
  if (rendering) {
    completeRequested = true;
    return;
  }
  Seek(duration);
}

bool TweenCore::Add(const std::shared_ptr<TweenCore>& tween, double at) {
  if (!tween || tween.get() == this || !isSequence || !Alive() || advanced) return false;
  if (tween->isSequence || tween->sequence != nullptr || tween->advanced || !tween->Alive()) {
    return false;
  }
  // The tween's delay becomes part of its start: added at 0.5 with a delay of 0.2 and a length of
  // 0.4, it starts at 0.7 and stretches the sequence to at least 1.1.
  const double start = std::max(at, 0.0) + tween->delay;
  tween->delay = 0.0;
  tween->sequence = this;
  entries.push_back({tween, start});
  lastAt = start;
  duration = std::max(duration, start + tween->duration);
  return true;
}

}  // namespace detail

const TweenHandle& TweenHandle::SetDelay(double seconds) const {
  if (core_ && core_->Alive() && !core_->advanced && core_->sequence == nullptr) {
    core_->delay = std::max(seconds, 0.0);
  }
  return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
  if (core_ && core_->Alive()) core_->onComplete = std::move(callback);
  return *this;
}

const TweenHandle& TweenHandle::SetLink(std::weak_ptr<const void> lifetime) const {
  if (core_ && core_->Alive()) {
    core_->linked = true;
    core_->link = std::move(lifetime);
  }
  return *this;
}

const TweenHandle& TweenHandle::SetStepRate(double stepsPerSecond) const {
  // Rounding happens in Step, but a sequence drives its tweens through Seek, so a rate would do
  // nothing there.
  if (core_ && core_->Alive() && !core_->isSequence && core_->sequence == nullptr) {
    core_->stepRate = std::max(stepsPerSecond, 0.0);
  }
  return *this;
}

void TweenHandle::Play() const {
  if (core_ && core_->sequence == nullptr && core_->Alive()) core_->playing = true;
}

void TweenHandle::Pause() const {
  if (core_ && core_->sequence == nullptr && core_->Alive()) core_->playing = false;
}

void TweenHandle::Kill() const {
  if (core_ && core_->sequence == nullptr) core_->Kill();
}

void TweenHandle::Complete() const {
  if (core_) core_->CompleteNow();
}

bool TweenHandle::IsActive() const { return core_ && core_->Alive(); }

bool TweenHandle::IsPlaying() const {
  if (!IsActive()) return false;
  return core_->sequence != nullptr ? core_->sequence->playing : core_->playing;
}

bool TweenHandle::IsComplete() const { return core_ && core_->complete; }

double TweenHandle::Duration() const { return core_ ? core_->duration : 0.0; }

bool SequenceHandle::Append(const TweenHandle& tween) const {
  return core_ && core_->Add(tween.core_, core_->duration);
}

bool SequenceHandle::Join(const TweenHandle& tween) const {
  // lastAt includes the previous tween's delay, so the joined tween lines up with its real start,
  // plus any delay of its own.
  return core_ && core_->Add(tween.core_, core_->lastAt);
}

bool SequenceHandle::Insert(double atSeconds, const TweenHandle& tween) const {
  return core_ && core_->Add(tween.core_, atSeconds);
}

}  // namespace vantrel
