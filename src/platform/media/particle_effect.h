#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel {

// What an effect emits. Distances are effect units (the engine's world units), y up;
// times are seconds.
struct ParticleEffectSettings {
  // One cycle of emission; a looping effect starts the next cycle at once.
  float duration = 1.0f;
  bool looping = false;
  // Particles emitted at the start of every cycle, and then per second.
  int burst = 0;
  float ratePerSecond = 0.0f;
  int maxParticles = 256;
  float lifetimeMin = 0.5f;
  float lifetimeMax = 1.0f;
  float speedMin = 1.0f;
  float speedMax = 2.0f;
  // Particles start on a ring of this radius around the centre (0: at the centre).
  float spawnRadius = 0.0f;
  // Particles start anywhere on a horizontal line of this width through the centre, added
  // to the ring (a curtain of rain rather than a point).
  float spawnWidth = 0.0f;
  // Move along the ring instead of away from the centre.
  bool tangential = false;
  // When not zero, every particle moves along this direction (its length does not matter)
  // instead of away from the centre.
  PointF heading{0.0f, 0.0f};
  // Random changes of velocity per second, for a flickering, electric look.
  float jitter = 0.0f;
  PointF gravity{0.0f, 0.0f};
  float sizeStart = 0.1f;
  float sizeEnd = 0.0f;
  // Length over width, drawn along the direction of motion.
  float stretch = 1.0f;
  Color colorStart{255, 255, 255, 255};
  Color colorEnd{255, 255, 255, 0};

  // The looks the game asks for by name: a crackling ring, rising sparks, a tile's burst and
  // the rain of the main menu.
  static ParticleEffectSettings ElectricCircle();
  static ParticleEffectSettings Sparks();
  static ParticleEffectSettings Burst();
  // Thin streaks falling over a screen of the given width (in effect units), slanting a
  // little; few enough that a screen at rest costs little to draw.
  static ParticleEffectSettings ScreenRain(float width);
};

// A small particle simulation, advanced by the frame loop with game time and drawn as
// rounded rectangles. The same seed gives the same particles.
//
// Playing: emitting or with particles alive. Play starts a stopped effect from the
// beginning and resumes a paused one; Pause freezes it (paused is not playing); Stop clears
// it. A non-looping effect stops by itself when its cycle is over and its particles died.
class ParticleEffect {
 public:
  explicit ParticleEffect(ParticleEffectSettings settings, std::uint32_t seed = 1);

  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const;
  bool IsPaused() const;

  void Advance(float dt);

  // centre: the effect's origin in output pixels; pixelsPerUnit: the view's scale.
  void Draw(RenderBackend& backend, PointF centre, float pixelsPerUnit) const;

  std::size_t AliveCount() const;
  const ParticleEffectSettings& Settings() const;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Particle {
    PointF position;
    PointF velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  void Emit(int count);
  float Uniform(float low, float high);

  ParticleEffectSettings settings_;
  std::mt19937 random_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::vector<Particle> particles_;
};

}  // namespace vantrel
