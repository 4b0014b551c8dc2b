#pragma once

#include <algorithm>
#include <cstdint>

namespace vantrel {

// Game time as the frame loop sees it: advanced once at the start of every frame, by real
// time in the game and by a fixed step in tests. Routines and repeating timers read it, so
// that a wait begun in any phase of a frame counts from that frame's time.
class GameClock {
 public:
  // Starts the next frame, deltaSeconds after the previous one (negative counts as 0).
  void BeginFrame(double deltaSeconds) {
    deltaTime_ = std::max(deltaSeconds, 0.0);
    now_ += deltaTime_;
    ++frame_;
  }

  double Now() const { return now_; }
  double DeltaTime() const { return deltaTime_; }
  // 0 before the first frame, then 1, 2, ...
  std::uint64_t Frame() const { return frame_; }

 private:
  double now_ = 0.0;
  double deltaTime_ = 0.0;
  std::uint64_t frame_ = 0;
};

}  // namespace vantrel
