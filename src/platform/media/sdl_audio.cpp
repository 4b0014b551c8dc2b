#include "platform/media/sdl_audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/media/silent_audio.h"
#ifdef __EMSCRIPTEN__
#include "platform/media/browser_activation.h"
#include "platform/media/browser_music.h"
#endif

namespace vantrel {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// 46 ms a buffer: the device's thread wakes half as often as with 1024 (it costs a third of
// the music's share of a core), and an effect still starts without a lag one notices.
constexpr int kChunkFrames = 2048;
// Silence this long closes the device; a sound within it plays at once.
constexpr std::uint64_t kQuietMsBeforeClosing = 1000;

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

std::unique_ptr<AudioBackend> OpenAudio() {
#ifndef __EMSCRIPTEN__
  QuietAlsa();
#endif
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
#ifdef __EMSCRIPTEN__
  // The browser's audio (its AudioContext, slow to make) is opened by the first effect after
  // the first press or key, not on the way to the first frame.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return audio;
#endif
  // Audio is started apart from video: a machine without a sound card must still get a window.
  bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio->OpenDevice();
  if (!opened) {
    // No sound card is normal on a server or a virtual display: the game plays on, silent.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio->OpenDevice();
  }
  if (!opened) {
    LogWarning(std::string("No audio at all (") + SDL_GetError() + "); sound is silent");
    return std::make_unique<SilentAudio>();
  }
  return audio;
}

SdlAudio::SdlAudio() : voices_(std::make_unique<VoiceMixer>(kChannels)) {}

SdlAudio::~SdlAudio() {
  HaltMusic();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::MixDevice(void* self, Uint8* stream, int bytes) {
  auto& audio = *static_cast<SdlAudio*>(self);
  SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
  const int frames = bytes / (2 * kChannels);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
#ifndef __EMSCRIPTEN__
  if (audio.music_ != nullptr && audio.musicGain_ > 0.0f && !audio.musicOver_) {
    audio.musicOver_ = !audio.music_->MixInto(samples, frames, audio.musicGain_, audio.musicLoops_);
  }
#endif
  audio.voices_->MixInto(samples, frames);
}

// In exactly the format asked for (SDL converts for the hardware), so that every clip and
// track is mixed in one format.
bool SdlAudio::OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = kChunkFrames;
  wanted.callback = MixDevice;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return false;
  lastHeardAt_ = SDL_GetTicks64();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

bool SdlAudio::DeviceForSound() {
  lastHeardAt_ = SDL_GetTicks64();
  if (device_ != 0) return true;
  if (OpenDevice()) return true;
  WarnOnce(std::string("The audio device did not open again (") + SDL_GetError() +
           "); the sound is silent");
  return false;
}

// A voice plays on the device even at gain 0 (its position moves only there); a track at
// volume 0 keeps its time without it.
bool SdlAudio::Audible() const {
#ifdef __EMSCRIPTEN__
  // The browser plays the music apart from this device.
  return voices_->AnyPlaying();
#else
  return voices_->AnyPlaying() || (music_ != nullptr && musicGain_ > 0.0f && !musicOver_);
#endif
}

void SdlAudio::Advance(double) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const bool audible = Audible();
#ifndef __EMSCRIPTEN__
  const std::string damage = music_ != nullptr ? music_->Damage() : std::string();
#endif
  SDL_UnlockAudioDevice(device_);
#ifndef __EMSCRIPTEN__
  if (!damage.empty()) {
    WarnOnce("Music: " + damage);
    musicHeard_ = false;
  }
#endif
  const std::uint64_t now = SDL_GetTicks64();
  if (audible) {
    lastHeardAt_ = now;
  } else if (now - lastHeardAt_ >= kQuietMsBeforeClosing) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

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
  if (source.clip->IsStreamed()) {
    StartMusic(id, source);
    return;
  }
  if (VoiceMixer::Samples samples = SamplesFor(source.clip)) {
#ifdef __EMSCRIPTEN__
    // Before it the browser would keep the effect silent; started on a closed device it
    // would wait and sound late.
    if (!PageHasBeenActivated()) return;
#endif
    DeviceForSound();
    voices_->Start(id, std::move(samples), source.loop);
  }
}

void SdlAudio::StartMusic(AudioSourceId id, const Source& source) {
  HaltMusic();
  musicOwner_ = id;
  musicClip_ = source.clip;
  musicLoops_ = source.loop;
  // Unheard, the file is not needed (nor opened); the track still takes its time, so the next
  // one follows as it would.
  if (const float volume = EffectiveVolume(source); volume > 0.0f) SoundMusic(volume);
  StartMusicClock();
}

void SdlAudio::StartMusicClock() {
  musicStartedAt_ = SDL_GetTicks64();
  musicEndsAt_ = musicStartedAt_ +
                 static_cast<std::uint64_t>(std::llround(musicClip_->streamSeconds * 1000.0));
}

void SdlAudio::SoundMusic(float volume) {
#ifdef __EMSCRIPTEN__
  // The browser streams and plays the file itself.
  PlayBrowserMusic(musicClip_->streamFile, musicLoops_, volume);
  musicHeard_ = musicSounding_ = true;
#else
  std::string error;
  std::unique_ptr<MusicStream> stream = MusicStream::Open(
      musicClip_->streamFile, kFrequency, kChannels, musicClip_->streamSeconds, error);
  musicHeard_ = stream != nullptr;
  if (stream == nullptr) {
    WarnOnce("Music: " + error);
    return;
  }
  if (!DeviceForSound()) return;
  SDL_LockAudioDevice(device_);
  music_ = std::move(stream);
  musicGain_ = volume;
  musicOver_ = false;
  SDL_UnlockAudioDevice(device_);
  musicSounding_ = true;
#endif
}

void SdlAudio::SetMusicVolume(float volume) {
#ifdef __EMSCRIPTEN__
  SetBrowserMusicVolume(volume);
#else
  const bool resumes = musicGain_ == 0.0f && volume > 0.0f;
  if (resumes && !DeviceForSound()) return;
  // A closed device has no thread to race with.
  if (device_ != 0) SDL_LockAudioDevice(device_);
  // Quiet, the stream is not decoded; heard again it goes on where the track is by now.
  if (resumes) {
    music_->SeekSeconds(static_cast<double>(SDL_GetTicks64() - musicStartedAt_) / 1000.0);
  }
  musicGain_ = volume;
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
#endif
}

void SdlAudio::WarnOnce(const std::string& text) {
  if (warned_.insert(text).second) LogWarning(text);
}

void SdlAudio::HaltMusic() {
#ifdef __EMSCRIPTEN__
  if (musicSounding_) StopBrowserMusic();
  musicGain_ = 0.0f;
#else
  if (device_ != 0) SDL_LockAudioDevice(device_);
  std::unique_ptr<MusicStream> stopped = std::move(music_);
  musicGain_ = 0.0f;
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
#endif
  musicSounding_ = false;
  musicOwner_ = kNoAudioSource;
  musicClip_.reset();
}

void SdlAudio::Halt(AudioSourceId id) {
  if (id == musicOwner_) HaltMusic();
  voices_->Stop(id);
}

bool SdlAudio::Playing(AudioSourceId id) const {
  // The composition's length is the truth, heard or not.
  if (id == musicOwner_) return musicLoops_ || SDL_GetTicks64() < musicEndsAt_;
  return voices_->IsPlaying(id);
}

void SdlAudio::ApplyVolume(AudioSourceId id, float effectiveVolume) {
  voices_->SetGain(id, effectiveVolume);
  if (id != musicOwner_) return;
  if (musicSounding_) {
    SetMusicVolume(effectiveVolume);
  } else if (effectiveVolume > 0.0f && Playing(id)) {
    // Heard from now on: the track from its start, for its whole length. One whose time is
    // over stays over.
    SoundMusic(effectiveVolume);
    if (musicSounding_) StartMusicClock();
  }
}

}  // namespace vantrel
