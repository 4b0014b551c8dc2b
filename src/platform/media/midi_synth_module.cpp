// The music synthesiser as a loadable module: SDL2_mixer playing MIDI through FluidSynth.
// The program loads it (through its one entry point) the first time music has to sound.

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cmath>
#include <cstdint>
#include <fstream>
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

// FluidSynth prints its complaints on standard error, a dozen lines at every track a damaged
// soundfont spoils. They are kept here instead and handed on as the one reason of a failure.
std::string& SynthComplaints() {
  static std::string complaints;
  return complaints;
}

void KeepComplaint(int, const char* message, void*) {
  std::string& complaints = SynthComplaints();
  if (!complaints.empty()) complaints += "; ";
  complaints += message;
}

void KeepGlibComplaint(const char*, int, const char* message, void*) {
  KeepComplaint(0, message, nullptr);
}

void KeepSynthComplaints() {
  for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) {
    fluid_set_log_function(level, KeepComplaint, nullptr);
  }
  for (const int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  // The soundfont reader FluidSynth uses complains through GLib's log, loaded with it; nothing
  // else in the program logs through GLib.
  void* glib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (glib == nullptr) return;
  using Handler = void (*)(const char* domain, int level, const char* message, void* data);
  using SetDefaultHandler = Handler (*)(Handler handler, void* data);
  if (auto* set = reinterpret_cast<SetDefaultHandler>(dlsym(glib, "g_log_set_default_handler"))) {
    set(KeepGlibComplaint, nullptr);
  }
  dlclose(glib);
}

// The mixer loads the soundfont at every track and plays silence when it fails, as if all were
// well: it is tried once here instead, so that a damaged one is a failure said once.
// A soundfont is one RIFF chunk that names its own size: a file shorter than that was cut
// short. Told apart before FluidSynth reads it, whose helpers complain of it on standard error.
bool WholeRiffFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff bytes = in.tellg();
  unsigned char header[8] = {};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  const std::uint64_t riffBytes = std::uint64_t{header[4]} | std::uint64_t{header[5]} << 8 |
                                  std::uint64_t{header[6]} << 16 | std::uint64_t{header[7]} << 24;
  return static_cast<std::uint64_t>(bytes) >= riffBytes + sizeof header;
}

bool SoundFontLoads(const std::string& soundFont, std::string& error) {
  if (!fluid_is_soundfont(soundFont.c_str())) {
    error = "the soundfont " + soundFont + " is damaged: it is not a soundfont";
    return false;
  }
  if (!WholeRiffFile(soundFont)) {
    error = "the soundfont " + soundFont + " is damaged: it is cut short";
    return false;
  }
  SynthComplaints().clear();
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = settings != nullptr ? new_fluid_synth(settings) : nullptr;
  const bool loaded =
      synth != nullptr && fluid_synth_sfload(synth, soundFont.c_str(), 0) != FLUID_FAILED;
  if (synth != nullptr) delete_fluid_synth(synth);
  if (settings != nullptr) delete_fluid_settings(settings);
  if (!loaded) {
    error = "the soundfont " + soundFont + " is damaged (" + SynthComplaints() + ")";
  }
  SynthComplaints().clear();
  return loaded;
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
    SynthComplaints().clear();
    SDL_RWops* rw = SDL_RWFromConstMem(clip->midi.data(), static_cast<int>(clip->midi.size()));
    // The load takes some milliseconds: a synthesiser and its soundfont.
    music_ = rw == nullptr ? nullptr : Mix_LoadMUS_RW(rw, 1);
    if (music_ == nullptr) {
      error = std::string("the music did not load: ") + Mix_GetError();
      return false;
    }
    if (!SynthComplaints().empty()) {
      error = "the synthesiser failed: " + SynthComplaints();
      Stop();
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
  vantrel::KeepSynthComplaints();
  if (!setup.soundFont.empty() && !vantrel::SoundFontLoads(setup.soundFont, error)) return nullptr;
  if (Mix_OpenAudioDevice(setup.frequency, AUDIO_S16SYS, setup.channels, setup.chunkFrames, nullptr,
                          0) != 0) {
    error = std::string("the music's audio device did not open: ") + Mix_GetError();
    return nullptr;
  }
  // The SDL_SOUNDFONTS variable alone is ignored by the mixer; the call is not.
  if (!setup.soundFont.empty()) Mix_SetSoundFonts(setup.soundFont.c_str());
  return new vantrel::SdlMixerSynth(setup);
}
