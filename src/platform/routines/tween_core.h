#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace vantrel::detail {

// What a tween or shake reads and writes; a sequence has none.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value, once, when the animation starts.
  virtual void Begin() = 0;
  // Writes the value for time t since the start, 0 <= t <= duration; t == duration writes
  // the exact final value.
  virtual void Render(double t, double duration) = 0;
};

// The shared state behind every handle. Internal to the tween layer.
struct TweenCore {
  struct Entry {
    std::shared_ptr<TweenCore> tween;
    double at = 0.0;
  };

  explicit TweenCore(std::unique_ptr<TweenDriver> valueDriver, double seconds);

  bool LinkDead() const { return linked && link.expired(); }
  bool Alive() const { return !killed && !complete && !LinkDead(); }

  // Moves a free (not sequenced) animation on by dt.
  void Step(double dt);
  // Game seconds until a playing animation next changes its value: 0 for one that moves
  // every frame.
  double NextStepIn() const;
  // Brings the animation to time t since its start, starting and finishing it as needed.
  void Seek(double t);
  void Kill();
  void CompleteNow();
  bool Add(const std::shared_ptr<TweenCore>& tween, double at);

  // A sequence is made without a driver and keeps its tweens in entries.
  const bool isSequence;
  std::unique_ptr<TweenDriver> driver;
  double duration = 0.0;
  double delay = 0.0;
  double elapsed = 0.0;
  // Steps per second of a stepped tween (0: every frame), and the time of its last step.
  double stepRate = 0.0;
  double steppedAt = -1.0;
  bool playing = true;
  bool advanced = false;
  bool started = false;
  bool complete = false;
  bool killed = false;
  bool released = false;
  bool rendering = false;
  bool completeRequested = false;
  bool linked = false;
  std::weak_ptr<const void> link;
  std::function<void()> onComplete;
  // The sequence this tween was placed in; cleared when the sequence lets go of it.
  TweenCore* sequence = nullptr;
  std::vector<Entry> entries;
  double lastAt = 0.0;

 private:
  void RenderEntries(double t);
  void Finish();
  void Release();
};

}  // namespace vantrel::detail
