#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/draw_pass.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/screen.h"
#include "platform/engine/script_runner.h"
#include "platform/media/audio_backend.h"
#include "platform/media/render_backend.h"
#include "platform/media/silent_audio.h"
#include "platform/routines/game_clock.h"
#include "platform/routines/repeating_timers.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {

class Camera;

// The engine of one running game: scenes, scripts, routines, tweens, timers, input and the
// drawing pass, driven one frame at a time. Frame(dt) runs the phases in this fixed order:
//
//   1. the clock advances by dt; scene loads and unloads requested earlier are carried out
//   2. queued input events are delivered
//   3. first-frame hooks of scripts that have not had one
//   4. per-frame hooks
//   5. repeating timers that are due
//   6. tweens advance by dt
//   7. routines whose wait is over resume
//   8. the frame is drawn
//   9. routines waiting for the end of the frame resume
//
// Objects destroyed during a phase are freed at the end of that phase. The game passes the
// real time since the previous frame; tests pass a fixed step.
class Engine {
 public:
  static constexpr double kTestStep = 1.0 / 60.0;

  // Without an audio backend the engine plays on a silent one of its own.
  explicit Engine(RenderBackend& backend, AudioBackend* audio = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  void Frame(double dt);

  SceneManager& scenes() { return scenes_; }
  const SceneManager& scenes() const { return scenes_; }
  ScriptRunner& runner() { return runner_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  RepeatingTimers& timers() { return timers_; }
  const GameClock& clock() const { return clock_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  RenderBackend& backend() { return backend_; }
  AudioBackend& audio() { return *audio_; }
  const AudioBackend& audio() const { return *audio_; }
  DrawPass& drawPass() { return drawPass_; }
  const DrawPass& drawPass() const { return drawPass_; }
  ComponentRegistry& registry() { return registry_; }
  const ComponentRegistry& registry() const { return registry_; }

  // Game seconds since the start, and since the previous frame.
  double time() const { return clock_.Now(); }
  float deltaTime() const { return static_cast<float>(clock_.DeltaTime()); }
  std::uint64_t frameCount() const { return clock_.Frame(); }

  // Frames per second the application aims at (30 or 60); the pacer of the main loop reads
  // it. Other values are refused with a warning.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);
  // The game plays with one pointer; the setting is kept for the scripts that switch it.
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

  // The first active camera whose object is tagged "MainCamera", else the first active
  // camera of all (in order of depth), or nullptr.
  Camera* mainCamera() const;
  // Active, enabled cameras of all scenes in order of depth (stable in load order).
  std::vector<Camera*> ActiveCameras() const;

  // The game time at which the next frame has something to do: now (time()) while anything
  // moves or waits frame by frame (a tween that moves every frame or a particle effect, a routine
  // waiting for a frame or a condition, a per-frame hook with work, input, a scene load, a redraw
  // asked for, an object shown, hidden, made or destroyed since the last drawing), else the next
  // step of a stepped tween, timer, timed wait of a routine or repeat of a held controller
  // direction, or infinity when only input can change anything. A loop on the real clock may rest
  // until then.
  double NextWorkTime() const;

  // Stops the routines and, when asked, cancels the timers that belong to owner.
  void StopOwnedBy(const void* owner, bool cancelTimers);

 private:
  RenderBackend& backend_;
  SilentAudio silentAudio_;
  AudioBackend* audio_;
  // Before the scenes, so that it outlives every object they free.
  ComponentRegistry registry_;
  GameClock clock_;
  RoutineScheduler routines_{clock_};
  TweenManager tweens_;
  RepeatingTimers timers_{clock_};
  Screen screen_;
  ScriptRunner runner_{*this};
  Input input_{*this};
  DrawPass drawPass_{*this};
  SceneManager scenes_{*this};
  int targetFrameRate_ = 60;
  bool multiTouch_ = true;
};

}  // namespace vantrel
