#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/media/audio_clip.h"

namespace vantrel {

// The game's music synthesiser (SDL2_mixer's FluidSynth), kept in a module of its own that is
// loaded the first time a MIDI clip has to sound: a run that never hears music never maps its
// large tree of libraries. The synthesiser takes over the audio device (a dummy or disk driver
// opens only one) and mixes the effects in after the music.
struct MidiSynthSetup {
  int frequency = 44100;
  int channels = 2;
  int chunkFrames = 1024;
  // The General MIDI soundfont; empty: the music is silent.
  std::string soundFont;
  // Called on the device's thread for every buffer, after the music: adds the effects.
  void (*mixEffects)(void* user, std::int16_t* stream, int frames) = nullptr;
  void* user = nullptr;
};

// One music stream: a new track ends the one before.
class MidiSynth {
 public:
  virtual ~MidiSynth() = default;
  // From the clip's start; false (and why) when the clip cannot play. The clip is kept while
  // it plays.
  virtual bool Play(std::shared_ptr<const AudioClip> clip, bool loop, std::string& error) = 0;
  virtual void Stop() = 0;
  // 0..1.
  virtual void SetVolume(float volume) = 0;
};

// Opens the synthesiser on the audio device; nullptr (and why) when it cannot.
using MidiSynthOpener =
    std::function<std::unique_ptr<MidiSynth>(const MidiSynthSetup& setup, std::string& error)>;
// Loads the synthesiser's code and gives its opener; an empty one (and why) when it cannot.
using MidiSynthLoader = std::function<MidiSynthOpener(std::string& error)>;

// The module's one entry point, by this name.
inline constexpr const char* kOpenMidiSynthSymbol = "VantrelOpenMidiSynth";
using OpenMidiSynthFunction = MidiSynth* (*)(const MidiSynthSetup& setup, std::string& error);

}  // namespace vantrel
