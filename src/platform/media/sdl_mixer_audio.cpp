#include "platform/media/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/media/silent_audio.h"

namespace vantrel {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// General MIDI soundfonts of the Debian packages, smallest first.
constexpr const char* kSoundFontCandidates[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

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

// FluidSynth loads a soundfont with OpenMP: one worker a core, spinning for a third of a
// second of CPU after every track load. The runtime read its environment when the library
// loaded, so the thread count is set through its own call.
void OneSoundFontLoader() {
  using SetThreads = void (*)(int);
  if (auto* set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) {
    set(1);
  }
}

// Audio is started apart from video: a machine without a sound card must still get a window.
bool TryOpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkSize) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::string FindSoundFont() {
  std::error_code error;
  for (const char* candidate : kSoundFontCandidates) {
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::unique_ptr<AudioBackend> OpenAudio() {
  QuietAlsa();
  OneSoundFontLoader();
  bool opened = TryOpenDevice();
  if (!opened) {
    // No sound card is normal on a server or a virtual display: the game plays on, silent.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = TryOpenDevice();
  }
  if (!opened) {
    LogWarning(std::string("No audio at all (") + Mix_GetError() + "); sound is silent");
    return std::make_unique<SilentAudio>();
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  // Only an S16 device can play clips without a converted copy.
  if (format != AUDIO_S16SYS) channels = 0;
  // The SDL_SOUNDFONTS variable alone is ignored by the mixer; the call is not.
  if (const std::string soundFont = FindSoundFont(); !soundFont.empty()) {
    Mix_SetSoundFonts(soundFont.c_str());
  } else {
    LogWarning("No General MIDI soundfont (timgm6mb-soundfont): the music is silent");
  }
  return std::unique_ptr<AudioBackend>(new SdlMixerAudio(frequency, channels));
}

SdlMixerAudio::SdlMixerAudio(int frequency, int channels)
    : frequency_(frequency), deviceChannels_(channels) {
  Mix_AllocateChannels(0);
}

SdlMixerAudio::~SdlMixerAudio() {
  HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::Advance(double) {}

void SdlMixerAudio::OnAdded(AudioSourceId id) {
  int channel = 0;
  if (!freeChannels_.empty()) {
    channel = freeChannels_.back();
    freeChannels_.pop_back();
  } else {
    channel = channelCount_++;
    Mix_AllocateChannels(channelCount_);
  }
  channelOf_[id] = channel;
}

void SdlMixerAudio::OnRemoved(AudioSourceId id) {
  if (id == musicOwner_) HaltMusic();
  const auto found = channelOf_.find(id);
  if (found == channelOf_.end()) return;
  freeChannels_.push_back(found->second);
  channelOf_.erase(found);
}

Mix_Chunk* SdlMixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (const auto found = chunks_.find(clip.get()); found != chunks_.end()) {
    return found->second.chunk;
  }
  // Chunks of clips no source holds any more (SetClip and RemoveSource halt first) can go.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.use_count() == 1) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
  Mix_Chunk* chunk = nullptr;
  if (clip->sampleRate == frequency_ && clip->channels == deviceChannels_) {
    // Same format as the device: play the clip's own samples. The mixer only reads them and
    // the clip is kept alive below for as long as the chunk exists.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
    chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->FrameCount() * clip->channels * 2));
  } else {
    const std::vector<std::uint8_t> wav = EncodeWav(*clip);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    chunk = rw == nullptr ? nullptr : Mix_LoadWAV_RW(rw, 1);
  }
  if (chunk == nullptr) {
    LogWarning(std::string("Audio clip did not load: ") + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

void SdlMixerAudio::Start(AudioSourceId id, const Source& source) {
  if (source.clip->IsMidi()) {
    StartMusic(id, source);
    return;
  }
  const auto found = channelOf_.find(id);
  if (found == channelOf_.end()) return;
  Mix_Chunk* chunk = ChunkFor(source.clip);
  if (chunk == nullptr) return;
  Mix_PlayChannel(found->second, chunk, source.loop ? -1 : 0);
}

void SdlMixerAudio::StartMusic(AudioSourceId id, const Source& source) {
  HaltMusic();
  musicOwner_ = id;
  musicClip_ = source.clip;
  musicLoops_ = source.loop;
  SDL_RWops* rw =
      SDL_RWFromConstMem(musicClip_->midi.data(), static_cast<int>(musicClip_->midi.size()));
  // The load takes some milliseconds (a synthesiser and its soundfont); the clock starts after.
  music_ = rw == nullptr ? nullptr : Mix_LoadMUS_RW(rw, 1);
  musicEndsAt_ =
      SDL_GetTicks64() + static_cast<std::uint64_t>(std::llround(musicClip_->midiSeconds * 1000.0));
  // A track that cannot sound still takes its time, so the next one follows as it would.
  if (music_ == nullptr) {
    LogWarning(std::string("Music did not load: ") + Mix_GetError());
    return;
  }
  Mix_VolumeMusic(static_cast<int>(std::lround(EffectiveVolume(source) * MIX_MAX_VOLUME)));
  if (Mix_PlayMusic(music_, musicLoops_ ? -1 : 0) != 0) {
    LogWarning(std::string("Music did not start: ") + Mix_GetError());
  }
}

void SdlMixerAudio::HaltMusic() {
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  musicOwner_ = kNoAudioSource;
  musicClip_.reset();
}

void SdlMixerAudio::Halt(AudioSourceId id) {
  if (id == musicOwner_) HaltMusic();
  const auto found = channelOf_.find(id);
  if (found != channelOf_.end()) Mix_HaltChannel(found->second);
}

bool SdlMixerAudio::Playing(AudioSourceId id) const {
  // The stream reports its end seconds after the last note; the notes' length is the truth.
  if (id == musicOwner_) return musicLoops_ || SDL_GetTicks64() < musicEndsAt_;
  const auto found = channelOf_.find(id);
  return found != channelOf_.end() && Mix_Playing(found->second) != 0;
}

void SdlMixerAudio::ApplyVolume(AudioSourceId id, float effectiveVolume) {
  const int volume = static_cast<int>(std::lround(effectiveVolume * MIX_MAX_VOLUME));
  if (id == musicOwner_) Mix_VolumeMusic(volume);
  const auto found = channelOf_.find(id);
  if (found == channelOf_.end()) return;
  Mix_Volume(found->second, volume);
}

}  // namespace vantrel
