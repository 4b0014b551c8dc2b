#pragma once

#include <vector>

#include "board/effect_names.h"
#include "platform/media/tone_synth.h"

namespace vantrel {

// One of the game's effects in its source form: the tones SynthesiseTones mixes into it.
struct SoundEffect {
  const char* name = "";
  std::vector<Tone> tones;
};

// The game's effects: a bright rising pair for a move that scores, a noise burst with a
// falling thump for an explosion, a rising arpeggio for a combo, a low falling buzz for a
// refused move, a bell for the countdown and a short tick for a button press.
const std::vector<SoundEffect>& SoundEffects();

}  // namespace vantrel
