/*
 * Turns a list of tones into 16-bit stereo audio. The clip's length comes from the tone that ends
 * last; each tone is then added at its own offset into one mono buffer of doubles, shaped by pitch
 * glide, attack, decay and end fade. Clamping waits until all are summed.
 */
#include "platform/media/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vantrel {
namespace {

constexpr double kEdgeFade = 0.004;

double Wave(Waveform wave, double phase) {
  const double cycle = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine:
      return std::sin(2.0 * std::numbers::pi * cycle);
    case Waveform::Triangle:
      return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
    case Waveform::Square:
      return cycle < 0.5 ? 0.6 : -0.6;  // softer: a full square is much louder than a sine
    case Waveform::Noise:
      break;
  }
  return 0.0;
}

}  // namespace

AudioClip SynthesiseTones(const std::vector<Tone>& tones, int sampleRate) {
  double total = 0.0;
  for (const Tone& tone : tones) total = std::max(total, tone.delay + tone.seconds);
  const auto frames = static_cast<std::size_t>(std::ceil(total * sampleRate));
  std::vector<double> mix(frames, 0.0);
  // One generator state runs through all tones, so two noise tones in a clip get different noise.
  std::uint32_t noise = 0x9E3779B9u;
  for (const Tone& tone : tones) {
    const auto first = static_cast<std::size_t>(tone.delay * sampleRate);
    const auto count = static_cast<std::size_t>(tone.seconds * sampleRate);
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < count && first + i < frames; ++i) {
      const double t = static_cast<double>(i) / sampleRate;
      const double progress = t / tone.seconds;
      // The glide is even in pitch, not in hertz: from 440 to 880 the midpoint is about 622. The
      // ratio needs a nonzero startHz.
      const double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, progress);
      double sample = 0.0;
      if (tone.wave == Waveform::Noise) {
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / 8388608.0 - 1.0;
        filtered += tone.brightness * (white - filtered);
        sample = filtered;
      } else {
        sample = Wave(tone.wave, phase);
        // Adding up the phase step by step keeps the wave continuous while hz changes.
        phase += hz / sampleRate;
      }
      // With an attack of 0 the first branch is never taken, so nothing divides by zero.
      double envelope = t < tone.attack ? t / tone.attack
                                        : std::exp(-(t - tone.attack) / std::max(tone.decay, 1e-4));
      envelope *= std::clamp((tone.seconds - t) / kEdgeFade, 0.0, 1.0);
      mix[first + i] += tone.gain * envelope * sample;
    }
  }
  AudioClip clip;
  clip.sampleRate = sampleRate;
  clip.channels = 2;
  clip.samples.reserve(frames * 2);
  for (double value : mix) {
    const auto sample =
        static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    clip.samples.push_back(sample);
    clip.samples.push_back(sample);
  }
  return clip;
}

}  // namespace vantrel
