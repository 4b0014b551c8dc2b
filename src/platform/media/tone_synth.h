#pragma once

#include <vector>

#include "platform/media/audio_clip.h"

namespace vantrel {

enum class Waveform { Sine, Triangle, Square, Noise };

// One voice of a short sound: a wave gliding from one pitch to another, rising over `attack`
// and dying away exponentially (falling to a third every `decay` seconds), faded to nothing
// over its last few milliseconds so that it never clicks.
struct Tone {
  Waveform wave = Waveform::Sine;
  double startHz = 440.0;
  double endHz = 440.0;
  double delay = 0.0;  // seconds after the clip's start
  double seconds = 0.2;
  double attack = 0.005;
  double decay = 0.1;
  double gain = 0.5;  // peak, of full scale
  // Noise only: 0..1, how much of the high end a one-pole filter keeps (1: white noise).
  double brightness = 1.0;
};

// The tones mixed into one stereo clip (both channels alike), clipped to full scale. The
// noise is seeded, so a clip is the same on every run.
AudioClip SynthesiseTones(const std::vector<Tone>& tones, int sampleRate = 44100);

}  // namespace vantrel
