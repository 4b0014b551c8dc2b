#pragma once

#include <cstdint>

#include "platform/engine/renderers.h"
#include "platform/media/particle_effect.h"

namespace vantrel {

// A particle effect on a world object, emitting from the object's position. It advances
// with game time while its object is active and draws through the cameras.
class ParticleSystem : public Renderer {
 public:
  explicit ParticleSystem(ParticleEffectSettings settings, std::uint32_t seed = 1)
      : Renderer(Kind::Particles), effect_(settings, seed) {}

  void Play() { effect_.Play(); }
  void Pause() { effect_.Pause(); }
  void Stop() { effect_.Stop(); }
  bool isPlaying() const { return effect_.IsPlaying(); }
  bool isPaused() const { return effect_.IsPaused(); }

  ParticleEffect& effect() { return effect_; }
  const ParticleEffect& effect() const { return effect_; }

 private:
  ParticleEffect effect_;
};

}  // namespace vantrel
