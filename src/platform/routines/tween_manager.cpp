/*
 * Builds tweens, shakes and sequences as shared cores and moves them on once per Advance. Each
 * factory for a tween or shake pairs a driver, which reads and writes the value through the
 * caller's get and set, with a core that keeps the time; animations_ and the returned handle then
 * share that core. Advance steps the cores that belong to no sequence and afterwards drops those
 * that are killed, complete or taken into a sequence.
 */
#include "platform/routines/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/routines/shake_path.h"
#include "platform/routines/tween_core.h"

namespace vantrel {

namespace {

// Calculates in double and rounds to float once, at the end. Going from 10 to 20, an eased value
// of 0.25 gives 12.5, and one above 1 overshoots: 1.1 gives 21.
float Lerp(float start, float target, double eased) {
  return static_cast<float>(start + (static_cast<double>(target) - start) * eased);
}

Float3 Lerp(const Float3& start, const Float3& target, double eased) {
  Float3 value;
  for (std::size_t i = 0; i < value.size(); ++i) value[i] = Lerp(start[i], target[i], eased);
  return value;
}

// Eases a value from where it is when the tween starts to `target`, landing on it exactly.
template <typename Value, typename SetArgument>
class EaseDriver final : public detail::TweenDriver {
 public:
  EaseDriver(std::function<Value()> get, std::function<void(SetArgument)> set, Value target,
             Ease ease)
      : get_(std::move(get)), set_(std::move(set)), target_(target), ease_(ease) {}

  void Begin() override { start_ = get_(); }

  void Render(double t, double duration) override {
    if (t >= duration) {
      // Writes the target itself, so rounding in Lerp cannot leave the value slightly off. Leaving
      // here also keeps a duration of 0 away from the division below.
      set_(target_);
      return;
    }
    set_(Lerp(start_, target_, EaseAt(ease_, t / duration)));
  }

 private:
  std::function<Value()> get_;
  std::function<void(SetArgument)> set_;
  Value target_;
  Ease ease_;
  Value start_{};
};

class ShakeDriver final : public detail::TweenDriver {
 public:
  ShakeDriver(std::function<Float3()> get, std::function<void(const Float3&)> set,
              const ShakeSettings& settings, std::uint32_t seed)
      : get_(std::move(get)),
        set_(std::move(set)),
        snapping_(settings.snapping),
        path_(settings, seed) {}

  void Begin() override { start_ = get_(); }

  void Render(double t, double duration) override {
    if (t >= duration) {
      // Puts back the value read in Begin without snapping it, so a start of 1.4 ends as 1.4.
      set_(start_);
      return;
    }
    const Float3 offset = path_.OffsetAt(t);
    Float3 value;
    for (int i = 0; i < 3; ++i) {
      value[i] = start_[i] + offset[i];
      // Rounds the sum, not the offset: 10.4 with an offset of 0.3 becomes 11. An axis that does
      // not shake is rounded as well while the shake runs.
      if (snapping_) value[i] = std::round(value[i]);
    }
    set_(value);
  }

 private:
  std::function<Float3()> get_;
  std::function<void(const Float3&)> set_;
  bool snapping_;
  detail::ShakePath path_;
  Float3 start_{};
};

}  // namespace

TweenManager::TweenManager() : random_(std::random_device{}()) {}

TweenHandle TweenManager::ToFloat(std::function<float()> get, std::function<void(float)> set,
                                  float target, double duration, Ease ease) {
  return Add(std::make_shared<detail::TweenCore>(
      std::make_unique<EaseDriver<float, float>>(std::move(get), std::move(set), target, ease),
      duration));
}

TweenHandle TweenManager::ToFloat3(std::function<Float3()> get,
                                   std::function<void(const Float3&)> set, Float3 target,
                                   double duration, Ease ease) {
  return Add(
      std::make_shared<detail::TweenCore>(std::make_unique<EaseDriver<Float3, const Float3&>>(
                                              std::move(get), std::move(set), target, ease),
                                          duration));
}

TweenHandle TweenManager::Shake(std::function<Float3()> get, std::function<void(const Float3&)> set,
                                const ShakeSettings& settings) {
  // Each shake takes one number from the shared generator, so after SeedRandom a path depends on
  // how many shakes were made before it.
  const std::uint32_t seed = random_();
  return Add(std::make_shared<detail::TweenCore>(
      std::make_unique<ShakeDriver>(std::move(get), std::move(set), settings, seed),
      settings.duration));
}

SequenceHandle TweenManager::NewSequence() {
  // The missing driver is what makes this core a sequence.
  auto core = std::make_shared<detail::TweenCore>(nullptr, 0.0);
  animations_.push_back(core);
  return SequenceHandle(std::move(core));
}

TweenHandle TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  animations_.push_back(core);
  return TweenHandle(std::move(core));
}

void TweenManager::Advance(double dt) {
  dt = std::max(dt, 0.0);
  // By index, over the animations that existed when the step began: callbacks may add more,
  // which first move on the next step.
  const std::size_t count = animations_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copies the pointer rather than referring to the element: a callback run by Step may add an
    // animation, and the vector may then move its storage.
    const std::shared_ptr<detail::TweenCore> core = animations_[i];
    // A tween taken into a sequence stays in the list until the clean-up below; stepping it here
    // too would move it twice.
    if (core->sequence == nullptr) core->Step(dt);
  }
  // Removal waits until the loop is over, because erasing during it would shift the indexes.
  std::erase_if(animations_, [](const std::shared_ptr<detail::TweenCore>& core) {
    return core->killed || core->complete || core->sequence != nullptr;
  });
}

void TweenManager::SetCapacity(std::size_t tweens, std::size_t sequences) {
  // Both kinds share one vector, so 200 tweens and 50 sequences reserve 250 places.
  animations_.reserve(tweens + sequences);
}

std::size_t TweenManager::Capacity() const { return animations_.capacity(); }

void TweenManager::SeedRandom(std::uint32_t seed) { random_.seed(seed); }

double TweenManager::NextStepIn() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& core : animations_) {
    if (core->Alive() && core->playing && core->sequence == nullptr) {
      // The earliest change decides: waits of 0.1 and 0.04 seconds give 0.04.
      next = std::min(next, core->NextStepIn());
    }
  }
  return next;
}

std::size_t TweenManager::ActiveCount() const {
  // Paused animations count too; dead ones still waiting for removal do not.
  return static_cast<std::size_t>(std::count_if(animations_.begin(), animations_.end(),
                                                [](const std::shared_ptr<detail::TweenCore>& core) {
                                                  return core->Alive() && core->sequence == nullptr;
                                                }));
}

}  // namespace vantrel
