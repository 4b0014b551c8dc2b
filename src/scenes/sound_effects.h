#pragma once

#include <string>
#include <vector>

#include "platform/media/audio_clip.h"
#include "shell/effect_names.h"

namespace vantrel {

struct SoundEffect {
  std::string name;
  AudioClip clip;
};

// The game's effects, synthesised: a bright rising pair for a move that scores, a noise burst
// with a falling thump for an explosion, a rising arpeggio for a combo, a low falling buzz
// for a refused move, a bell for the countdown and a short tick for a button press.
std::vector<SoundEffect> MakeSoundEffects();

}  // namespace vantrel
