/*
 * Simulates short-lived particles and draws them as rounded bars. Emit creates them from the
 * settings, Advance moves, ages and removes them and then emits those that are due, and Draw only
 * reads the result. Advance does nothing unless the effect is playing, while Draw shows whatever
 * particles are there, so a paused effect stays on screen. All randomness comes from one
 * generator, so a change to the order or number of draws changes what a seed produces.
 */
#include "platform/media/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// Needs t within 0..1, because the result is cast to a byte. From 255 to 0 at t = 0.25 gives 191.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
  return static_cast<std::uint8_t>(
      std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

}  // namespace

// At 160 a second and 0.21 seconds of life on average, about 34 particles are alive at once.
ParticleEffectSettings ParticleEffectSettings::ElectricCircle() {
  ParticleEffectSettings s;
  s.duration = 1.0f;
  s.looping = true;
  s.ratePerSecond = 160.0f;
  s.lifetimeMin = 0.12f;
  s.lifetimeMax = 0.3f;
  s.speedMin = 1.0f;
  s.speedMax = 2.5f;
  s.spawnRadius = 0.55f;
  s.tangential = true;
  s.jitter = 40.0f;
  s.sizeStart = 0.07f;
  s.sizeEnd = 0.02f;
  s.stretch = 3.0f;
  s.colorStart = {150, 220, 255, 255};
  s.colorEnd = {255, 255, 255, 0};
  return s;
}

ParticleEffectSettings ParticleEffectSettings::Sparks() {
  ParticleEffectSettings s;
  s.duration = 1.0f;
  s.looping = true;
  s.ratePerSecond = 30.0f;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 1.5f;
  s.speedMax = 3.0f;
  s.gravity = {0.0f, -5.0f};
  s.sizeStart = 0.06f;
  s.sizeEnd = 0.02f;
  s.stretch = 4.0f;
  s.colorStart = {255, 230, 140, 255};
  s.colorEnd = {255, 110, 0, 0};
  return s;
}

// The rate stays 0, so the 24 particles emitted by Play are all there are. Emission closes after
// 0.1 seconds, but the effect keeps playing until the last one dies, after about 0.6 seconds at
// most.
ParticleEffectSettings ParticleEffectSettings::Burst() {
  ParticleEffectSettings s;
  s.duration = 0.1f;
  s.looping = false;
  s.burst = 24;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.6f;
  s.speedMin = 2.0f;
  s.speedMax = 4.5f;
  s.gravity = {0.0f, -3.0f};
  s.sizeStart = 0.16f;
  s.sizeEnd = 0.0f;
  s.colorStart = {255, 255, 255, 255};
  s.colorEnd = {255, 255, 255, 0};
  return s;
}

// At 14 a second and at most 2.6 seconds of life, about 36 drops are alive, so the limit of 64 is
// not reached in steady rain.
ParticleEffectSettings ParticleEffectSettings::ScreenRain(float width) {
  ParticleEffectSettings s;
  s.duration = 1.0f;
  s.looping = true;
  s.ratePerSecond = 14.0f;
  s.maxParticles = 64;
  s.spawnWidth = width;
  s.heading = {-0.12f, -1.0f};
  // Effect units of the screen: a drop crosses a 1920-unit screen in about two seconds.
  s.speedMin = 800.0f;
  s.speedMax = 1200.0f;
  s.lifetimeMin = 2.0f;
  s.lifetimeMax = 2.6f;
  s.sizeStart = 5.0f;
  s.sizeEnd = 4.0f;
  s.stretch = 9.0f;
  s.colorStart = {120, 170, 255, 110};
  s.colorEnd = {120, 170, 255, 40};
  return s;
}

ParticleEffect::ParticleEffect(ParticleEffectSettings settings, std::uint32_t seed)
    : settings_(settings), random_(seed) {}

// Resuming keeps the particles and the cycle time, and a call while playing does not burst again.
// A fresh start does not reseed the generator, so a second run differs from the first.
void ParticleEffect::Play() {
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing) return;
  particles_.clear();
  state_ = State::Playing;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(settings_.burst);
}

void ParticleEffect::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

// Removes living particles at once, whereas a non-looping cycle that runs out lets them finish.
void ParticleEffect::Stop() {
  state_ = State::Stopped;
  emitting_ = false;
  particles_.clear();
}

bool ParticleEffect::IsPlaying() const { return state_ == State::Playing; }

bool ParticleEffect::IsPaused() const { return state_ == State::Paused; }

std::size_t ParticleEffect::AliveCount() const { return particles_.size(); }

const ParticleEffectSettings& ParticleEffect::Settings() const { return settings_; }

// Equal or reversed bounds give low and take nothing from the generator.
float ParticleEffect::Uniform(float low, float high) {
  if (high <= low) return low;
  return std::uniform_real_distribution<float>(low, high)(random_);
}

// Particles beyond the limit are dropped, not kept for later.
void ParticleEffect::Emit(int count) {
  const float tau = 2.0f * std::numbers::pi_v<float>;
  for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(settings_.maxParticles);
       ++i) {
    // Drawn even when the ring's radius is 0, since the angle also gives the direction of flight.
    const float angle = Uniform(0.0f, tau);
    const PointF outward{std::cos(angle), std::sin(angle)};
    const float speed = Uniform(settings_.speedMin, settings_.speedMax);
    const float along = settings_.spawnWidth > 0.0f
                            ? Uniform(-settings_.spawnWidth / 2.0f, settings_.spawnWidth / 2.0f)
                            : 0.0f;
    Particle p;
    p.position = {outward.x * settings_.spawnRadius + along, outward.y * settings_.spawnRadius};
    const PointF heading = settings_.heading;
    const float headingLength = std::hypot(heading.x, heading.y);
    // A heading wins over tangential. Dividing by its length leaves the speed as drawn.
    if (headingLength > 0.0f) {
      p.velocity = {heading.x / headingLength * speed, heading.y / headingLength * speed};
    } else if (settings_.tangential) {
      // The outward direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
      p.velocity = {-outward.y * speed, outward.x * speed};
    } else {
      p.velocity = {outward.x * speed, outward.y * speed};
    }
    p.lifetime = Uniform(settings_.lifetimeMin, settings_.lifetimeMax);
    particles_.push_back(p);
  }
}

void ParticleEffect::Advance(float dt) {
  if (state_ != State::Playing || dt <= 0.0f) return;

  for (Particle& p : particles_) {
    if (settings_.jitter > 0.0f) {
      // With jitter 40 and a step of 0.02 seconds, each axis changes by up to 0.8.
      const float kick = settings_.jitter * dt;
      p.velocity.x += Uniform(-kick, kick);
      p.velocity.y += Uniform(-kick, kick);
    }
    p.velocity.x += settings_.gravity.x * dt;
    p.velocity.y += settings_.gravity.y * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.age += dt;
  }
  // Comes before the emission, so the dead free their places under the limit; new particles first
  // move in the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    cycleTime_ += dt;
    // The fraction is carried over, or a low rate would never emit: 30 a second at 0.016 seconds
    // adds 0.48 a step, so the third step reaches 1.44, emits one and keeps 0.44.
    emitCarry_ += settings_.ratePerSecond * dt;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    Emit(count);
    if (cycleTime_ >= settings_.duration) {
      if (settings_.looping) {
        // Keeps the overshoot, so cycles do not drift. A step over several cycles bursts only
        // once: 2.5 seconds into a 1-second cycle leaves 0.5. The lower bound keeps the divisor
        // above zero.
        cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
        Emit(settings_.burst);
      } else {
        emitting_ = false;
      }
    }
  }
  // Here an effect ends by itself; while it loops, emitting_ stays true and a moment without
  // particles does not stop it.
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleEffect::Draw(RenderBackend& backend, PointF centre, float pixelsPerUnit) const {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size =
        (settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t) * pixelsPerUnit;
    if (size <= 0.0f) continue;
    const Color c{Mix(settings_.colorStart.r, settings_.colorEnd.r, t),
                  Mix(settings_.colorStart.g, settings_.colorEnd.g, t),
                  Mix(settings_.colorStart.b, settings_.colorEnd.b, t),
                  Mix(settings_.colorStart.a, settings_.colorEnd.a, t)};
    // A stretch below 1 counts as 1, so a bar is never shorter than it is thick.
    const float length = size * std::max(1.0f, settings_.stretch);
    // Screen y runs down, effect y up.
    const float degrees =
        std::atan2(-p.velocity.y, p.velocity.x) * 180.0f / std::numbers::pi_v<float>;
    const float x = centre.x + p.position.x * pixelsPerUnit;
    const float y = centre.y - p.position.y * pixelsPerUnit;
    // The rectangle is centred on the particle, and a radius of half its thickness rounds the ends
    // fully.
    backend.FillRoundedRect({x - length * 0.5f, y - size * 0.5f, length, size}, size * 0.5f,
                            degrees, c);
  }
}

}  // namespace vantrel
