#include "platform/media/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/media/silent_audio.h"

namespace vantrel {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

// General MIDI soundfonts of the Debian packages, smallest first.
constexpr const char* kSoundFontCandidates[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the first try on ALSA prints lines of its own on standard error
// before SDL moves on; ALSA's message handler is the only way to keep them off the terminal.
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) alsa = dlopen("libasound.so.2", RTLD_NOW);
  if (alsa == nullptr) return;
  // Left open: the handler stays installed for as long as the process runs.
  if (auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    set(IgnoreAlsaMessage);
  }
}
#endif

void MixDevice(void* voices, Uint8* stream, int bytes) {
  SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
  static_cast<VoiceMixer*>(voices)->MixInto(reinterpret_cast<std::int16_t*>(stream),
                                            bytes / (2 * kChannels));
}

void MixEffects(void* voices, std::int16_t* stream, int frames) {
  static_cast<VoiceMixer*>(voices)->MixInto(stream, frames);
}

// In exactly the format asked for (SDL converts for the hardware), so that every clip is
// mixed in one format, here and in the synthesiser's device alike.
SDL_AudioDeviceID OpenDevice(VoiceMixer* voices) {
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kChunkFrames;
  wanted.callback = MixDevice;
  wanted.userdata = voices;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

// Audio is started apart from video: a machine without a sound card must still get a window.
SDL_AudioDeviceID TryOpenDevice(VoiceMixer* voices) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  const SDL_AudioDeviceID device = OpenDevice(voices);
  if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device;
}

// A clip of another rate or channel count, converted once into the device's format.
VoiceMixer::Samples Convert(const AudioClip& clip) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                        AUDIO_S16SYS, kChannels, kFrequency) < 0) {
    return nullptr;
  }
  const int bytes = clip.FrameCount() * clip.channels * 2;
  std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) *
                            static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), clip.samples.data(), static_cast<std::size_t>(bytes));
  cvt.buf = buffer.data();
  cvt.len = bytes;
  if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
  auto samples =
      std::make_shared<std::vector<std::int16_t>>(static_cast<std::size_t>(cvt.len_cvt) / 2);
  std::memcpy(samples->data(), buffer.data(), samples->size() * 2);
  return samples;
}

}  // namespace

std::string FindSoundFont() {
  std::error_code error;
  for (const char* candidate : kSoundFontCandidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::unique_ptr<AudioBackend> OpenAudio(MidiSynthLoader loadSynth) {
#ifndef __EMSCRIPTEN__
  QuietAlsa();
#endif
  auto voices = std::make_unique<VoiceMixer>(kChannels);
  SDL_AudioDeviceID device = TryOpenDevice(voices.get());
  if (device == 0) {
    // No sound card is normal on a server or a virtual display: the game plays on, silent.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    device = TryOpenDevice(voices.get());
  }
  if (device == 0) {
    LogWarning(std::string("No audio at all (") + SDL_GetError() + "); sound is silent");
    return std::make_unique<SilentAudio>();
  }
  std::string soundFont = loadSynth ? FindSoundFont() : std::string();
  if (soundFont.empty() && loadSynth) {
    // Nothing to hear: the synthesiser is never loaded.
    LogWarning("No General MIDI soundfont (timgm6mb-soundfont): the music is silent");
    loadSynth = [](std::string& error) -> MidiSynthOpener {
      error = "no General MIDI soundfont";
      return {};
    };
  }
  return std::unique_ptr<AudioBackend>(
      new SdlAudio(device, std::move(voices), std::move(loadSynth), std::move(soundFont)));
}

SdlAudio::SdlAudio(std::uint32_t device, std::unique_ptr<VoiceMixer> voices,
                   MidiSynthLoader loadSynth, std::string soundFont)
    : device_(device),
      voices_(std::move(voices)),
      loadSynth_(std::move(loadSynth)),
      soundFont_(std::move(soundFont)) {}

SdlAudio::~SdlAudio() {
  HaltMusic();
  synth_.reset();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Advance(double) {}

void SdlAudio::OnAdded(AudioSourceId) {}

void SdlAudio::OnRemoved(AudioSourceId id) {
  if (id == musicOwner_) HaltMusic();
  voices_->Remove(id);
}

VoiceMixer::Samples SdlAudio::SamplesFor(const std::shared_ptr<const AudioClip>& clip) {
  // Same format as the device: the clip's own samples, shared with it.
  if (clip->sampleRate == kFrequency && clip->channels == kChannels) {
    return VoiceMixer::Samples(clip, &clip->samples);
  }
  if (const auto found = converted_.find(clip.get()); found != converted_.end()) {
    return found->second.samples;
  }
  // Copies of clips no source holds any more (SetClip and RemoveSource halt first) can go.
  std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.use_count() == 1; });
  VoiceMixer::Samples samples = Convert(*clip);
  if (samples == nullptr) {
    LogWarning(std::string("Audio clip did not load: ") + SDL_GetError());
    return nullptr;
  }
  converted_[clip.get()] = {clip, samples};
  return samples;
}

void SdlAudio::Start(AudioSourceId id, const Source& source) {
  if (source.clip->IsMidi()) {
    StartMusic(id, source);
    return;
  }
  if (VoiceMixer::Samples samples = SamplesFor(source.clip)) {
    voices_->Start(id, std::move(samples), source.loop);
  }
}

void SdlAudio::StartMusic(AudioSourceId id, const Source& source) {
  HaltMusic();
  musicOwner_ = id;
  musicClip_ = source.clip;
  musicLoops_ = source.loop;
  // Unheard, the synthesiser is not needed (nor loaded); the track still takes its time, so
  // the next one follows as it would.
  if (const float volume = EffectiveVolume(source); volume > 0.0f) SoundMusic(volume);
  // A load takes some milliseconds; the clock starts after.
  StartMusicClock();
}

void SdlAudio::StartMusicClock() {
  musicEndsAt_ =
      SDL_GetTicks64() + static_cast<std::uint64_t>(std::llround(musicClip_->midiSeconds * 1000.0));
}

void SdlAudio::SoundMusic(float volume) {
  if (!SynthReady()) return;
  synth_->SetVolume(volume);
  std::string error;
  musicSounding_ = synth_->Play(musicClip_, musicLoops_, error);
  musicHeard_ = musicSounding_;
  if (!musicSounding_) WarnOnce("Music: " + error);
}

void SdlAudio::WarnOnce(const std::string& text) {
  if (warned_.insert(text).second) LogWarning(text);
}

bool SdlAudio::SynthReady() {
  if (synth_ != nullptr) return true;
  if (synthTried_ || !loadSynth_) return false;
  synthTried_ = true;
  // Whatever goes wrong below, the music stays unheard for the rest of the run.
  synthFailed_ = true;
  std::string error;
  const MidiSynthOpener open = loadSynth_(error);
  if (!open) {
    // Without a soundfont this was said when the audio opened.
    if (!soundFont_.empty())
      LogWarning("No music synthesiser (" + error + "); the music is silent");
    return false;
  }
  // Some drivers (dummy, and a sound card without a software mixer) open one device only:
  // the synthesiser's device takes over and mixes the effects after the music.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  MidiSynthSetup setup;
  setup.frequency = kFrequency;
  setup.channels = kChannels;
  setup.chunkFrames = kChunkFrames;
  setup.soundFont = soundFont_;
  setup.mixEffects = MixEffects;
  setup.user = voices_.get();
  synth_ = open(setup, error);
  if (synth_ != nullptr) {
    synthFailed_ = false;
    return true;
  }
  LogWarning("The music cannot sound (" + error + "); the effects play on");
  device_ = OpenDevice(voices_.get());
  if (device_ == 0) {
    LogWarning(std::string("The audio device did not open again (") + SDL_GetError() +
               "); the effects are silent");
  }
  return false;
}

void SdlAudio::HaltMusic() {
  if (musicSounding_) synth_->Stop();
  musicSounding_ = false;
  musicOwner_ = kNoAudioSource;
  musicClip_.reset();
}

void SdlAudio::Halt(AudioSourceId id) {
  if (id == musicOwner_) HaltMusic();
  voices_->Stop(id);
}

bool SdlAudio::Playing(AudioSourceId id) const {
  // A synthesiser reports its end seconds after the last note; the notes' length is the truth.
  if (id == musicOwner_) return musicLoops_ || SDL_GetTicks64() < musicEndsAt_;
  return voices_->IsPlaying(id);
}

void SdlAudio::ApplyVolume(AudioSourceId id, float effectiveVolume) {
  voices_->SetGain(id, effectiveVolume);
  if (id != musicOwner_) return;
  if (musicSounding_) {
    synth_->SetVolume(effectiveVolume);
  } else if (effectiveVolume > 0.0f && Playing(id)) {
    // Heard from now on: the track from its start, for its whole length. One whose time is
    // over stays over.
    SoundMusic(effectiveVolume);
    if (musicSounding_) StartMusicClock();
  }
}

}  // namespace vantrel
