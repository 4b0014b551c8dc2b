/*
 * Holds the game's sound effects as lists of synthesiser tones, so that they are computed and not
 * loaded from recordings.
 */
#include "scenes/sound_effects.h"

namespace vantrel {

// The table is built on the first call and lasts as long as the program, so references to its
// entries may be kept, as the sound table's `make` functions do. Tones overlap by their delays:
// the combo's first notes start 0.06 s apart but last 0.12 s, and its last note runs from 0.18 to
// 0.58 s. Rows of eight values leave the brightness at Tone's default.
const std::vector<SoundEffect>& SoundEffects() {
  using W = Waveform;
  // Tone: wave, from Hz, to Hz, delay, seconds, attack, decay, gain, brightness.
  static const std::vector<SoundEffect> kEffects = {
      {kScoreSound,
       {
           {W::Triangle, 880.0, 880.0, 0.0, 0.16, 0.004, 0.06, 0.45},
           {W::Triangle, 1318.5, 1318.5, 0.07, 0.25, 0.004, 0.09, 0.45},
           {W::Sine, 2637.0, 2637.0, 0.07, 0.2, 0.002, 0.05, 0.12},
       }},
      {kExplosionSound,
       {
           {W::Noise, 1.0, 1.0, 0.0, 0.45, 0.002, 0.11, 0.55, 0.35},
           {W::Sine, 150.0, 45.0, 0.0, 0.35, 0.003, 0.12, 0.5},
       }},
      {kComboSound,
       {
           {W::Square, 523.3, 523.3, 0.0, 0.12, 0.003, 0.06, 0.25},
           {W::Square, 659.3, 659.3, 0.06, 0.12, 0.003, 0.06, 0.25},
           {W::Square, 784.0, 784.0, 0.12, 0.12, 0.003, 0.06, 0.25},
           {W::Triangle, 1046.5, 1046.5, 0.18, 0.4, 0.003, 0.14, 0.45},
       }},
      {kRefusedSound,
       {
           {W::Square, 220.0, 150.0, 0.0, 0.22, 0.005, 0.12, 0.3},
           {W::Triangle, 110.0, 80.0, 0.0, 0.22, 0.005, 0.12, 0.35},
       }},
      {kCountdownSound,
       {
           {W::Sine, 1046.5, 1046.5, 0.0, 0.9, 0.003, 0.3, 0.45},
           {W::Sine, 2093.0, 2093.0, 0.0, 0.6, 0.002, 0.12, 0.15},
           {W::Sine, 3135.9, 3135.9, 0.0, 0.3, 0.001, 0.05, 0.08},
       }},
      {kButtonSound,
       {
           {W::Triangle, 1500.0, 1100.0, 0.0, 0.06, 0.001, 0.018, 0.4},
           {W::Noise, 1.0, 1.0, 0.0, 0.02, 0.0005, 0.004, 0.2, 0.8},
       }},
  };
  return kEffects;
}

}  // namespace vantrel
