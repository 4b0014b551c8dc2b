// The music synthesiser as a loadable module: SDL2_mixer playing MIDI through FluidSynth.
// The program loads it (through its one entry point) the first time music has to sound.

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/media/midi_synth.h"

namespace vantrel {

namespace {

// FluidSynth loads a soundfont with OpenMP: one worker a core, spinning for a third of a
// second of CPU after every track load. The runtime (loaded with this module) has read its
// environment already, so the thread count is set through its own call.
void OneSoundFontLoader() {
  void* openMp = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
  if (openMp == nullptr) return;
  using SetThreads = void (*)(int);
  if (auto* set = reinterpret_cast<SetThreads>(dlsym(openMp, "omp_set_num_threads"))) set(1);
  dlclose(openMp);
}

class SdlMixerSynth final : public MidiSynth {
 public:
  explicit SdlMixerSynth(const MidiSynthSetup& setup) : setup_(setup) {
    Mix_AllocateChannels(0);
    Mix_SetPostMix(&SdlMixerSynth::MixEffects, this);
  }

  ~SdlMixerSynth() override {
    Stop();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
  }

  SdlMixerSynth(const SdlMixerSynth&) = delete;
  SdlMixerSynth& operator=(const SdlMixerSynth&) = delete;

  bool Play(std::shared_ptr<const AudioClip> clip, bool loop, std::string& error) override {
    Stop();
    SDL_RWops* rw = SDL_RWFromConstMem(clip->midi.data(), static_cast<int>(clip->midi.size()));
    // The load takes some milliseconds: a synthesiser and its soundfont.
    music_ = rw == nullptr ? nullptr : Mix_LoadMUS_RW(rw, 1);
    if (music_ == nullptr) {
      error = std::string("the music did not load: ") + Mix_GetError();
      return false;
    }
    clip_ = std::move(clip);
    Mix_VolumeMusic(volume_);
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
      error = std::string("the music did not start: ") + Mix_GetError();
      return false;
    }
    return true;
  }

  void Stop() override {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    clip_.reset();
  }

  void SetVolume(float volume) override {
    volume_ = static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    Mix_VolumeMusic(volume_);
  }

 private:
  static void MixEffects(void* self, Uint8* stream, int bytes) {
    const MidiSynthSetup& setup = static_cast<SdlMixerSynth*>(self)->setup_;
    if (setup.mixEffects == nullptr) return;
    const int frames = bytes / (2 * setup.channels);
    setup.mixEffects(setup.user, reinterpret_cast<std::int16_t*>(stream), frames);
  }

  const MidiSynthSetup setup_;
  Mix_Music* music_ = nullptr;
  // The stream may read the file image while the music plays.
  std::shared_ptr<const AudioClip> clip_;
  int volume_ = MIX_MAX_VOLUME;
};

}  // namespace

}  // namespace vantrel

// Opens SDL2_mixer on the device in exactly the format asked for (the effects are mixed into
// its buffers as they are), with the soundfont.
extern "C" __attribute__((visibility("default"))) vantrel::MidiSynth* VantrelOpenMidiSynth(
    const vantrel::MidiSynthSetup& setup, std::string& error) {
  vantrel::OneSoundFontLoader();
  if (Mix_OpenAudioDevice(setup.frequency, AUDIO_S16SYS, setup.channels, setup.chunkFrames, nullptr,
                          0) != 0) {
    error = std::string("the music's audio device did not open: ") + Mix_GetError();
    return nullptr;
  }
  // The SDL_SOUNDFONTS variable alone is ignored by the mixer; the call is not.
  if (!setup.soundFont.empty()) Mix_SetSoundFonts(setup.soundFont.c_str());
  return new vantrel::SdlMixerSynth(setup);
}
