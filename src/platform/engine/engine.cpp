/*
 * Runs the frame loop of one game and works out when the next frame is needed. Frame sends the
 * time step through the clock, input, scripts, timers, tweens and routines, then draws, and frees
 * destroyed objects after each phase so that the next one does not meet them. NextWorkTime asks
 * the same members what is pending, which lets a loop rest between frames. The camera queries are
 * computed afresh from the registry at each call.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"

namespace vantrel {
// The fallback audio is the engine's own member, so audio_ is never null. Both callbacks capture
// this; they stay valid because the engine can be neither copied nor assigned.
Engine::Engine(RenderBackend& backend, AudioBackend* audio)
    : backend_(backend), audio_(audio != nullptr ? audio : &silentAudio_) {
  screen_.SetOutputSize(backend_.GetOutputSize());
  screen_.onAreaMoved = [this](Vector2 shift) { input_.FollowScreen(shift); };
  runner_.SetDestroyListener([this](SceneObject& object) { input_.Forget(object); });
}

// Unloading in the body means the scenes go while every member, including the input that the
// destroy listener calls, still exists.
Engine::~Engine() { scenes_.UnloadAll(); }

void Engine::Frame(double dt) {
  clock_.BeginFrame(dt);
  // Read again every frame and before input is delivered, so pointer handling and drawing both
  // work with the current window size.
  screen_.SetOutputSize(backend_.GetOutputSize());
  audio_->Advance(clock_.Now());
  scenes_.ProcessPending();

  input_.Deliver();
  runner_.FlushDestroyed();

  runner_.RunFirstFrames();
  runner_.FlushDestroyed();

  runner_.RunFrames();
  runner_.FlushDestroyed();

  timers_.Advance();
  runner_.FlushDestroyed();

  tweens_.Advance(clock_.DeltaTime());
  runner_.FlushDestroyed();

  routines_.ResumeDue();
  runner_.FlushDestroyed();

  drawPass_.Draw();

  routines_.ResumeEndOfFrame();
  runner_.FlushDestroyed();
}

void Engine::SetTargetFrameRate(int fps) {
  if (fps != 30 && fps != 60) {
    LogWarning("SetTargetFrameRate: " + std::to_string(fps) + " is not 30 or 60; kept " +
               std::to_string(targetFrameRate_));
    return;
  }
  targetFrameRate_ = fps;
}

std::vector<Camera*> Engine::ActiveCameras() const {
  std::vector<Camera*> cameras;
  // Going scene by scene puts the cameras in load order first, and the stable sort keeps that
  // order among equal depths. With depth 1 in the first scene and depths 0 and 1 in the second,
  // the result is second's 0, first's 1, second's 1.
  for (const auto& scene : scenes_.scenes()) {
    for (Camera* camera : registry_.cameras()) {
      if (&camera->sceneObject().scene() == scene.get() && camera->isActiveAndEnabled()) {
        cameras.push_back(camera);
      }
    }
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Engine::mainCamera() const {
  const std::vector<Camera*> cameras = ActiveCameras();
  for (Camera* camera : cameras) {
    if (camera->sceneObject().HasTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

double Engine::NextWorkTime() const {
  const double now = clock_.Now();
  const bool particlesMove = std::any_of(
      registry_.particleSystems().begin(), registry_.particleSystems().end(),
      [](const ParticleSystem* p) { return p->isPlaying() && p->isActiveAndEnabled(); });
  const double tweenStep = tweens_.NextStepIn();
  if (particlesMove || tweenStep == 0.0 || input_.hasQueued() || scenes_.hasPending() ||
      drawPass_.redrawRequested() || drawPass_.hierarchyChangedSinceDraw() ||
      runner_.HasWorkNextFrame()) {
    return now;
  }
  // The tween step is a span from now, the other three are points in time, hence the addition. At
  // 10.0 with a step of 0.5 and a timer due at 10.2, the answer is 10.2; a time already past is
  // raised to now.
  return std::max(now, std::min({now + tweenStep, routines_.NextResumeTime(), timers_.NextDueTime(),
                                 input_.NextRepeatTime()}));
}

void Engine::StopOwnedBy(const void* owner, bool cancelTimers) {
  routines_.StopOwnedBy(owner);
  if (cancelTimers) timers_.CancelOwnedBy(owner);
}

}  // namespace vantrel
