#include "platform/media/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/media/silent_audio.h"

namespace vantrel {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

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

std::unique_ptr<AudioBackend> OpenAudio() {
  bool opened = TryOpenDevice();
  if (!opened) {
    LogWarning(std::string("No audio device (") + Mix_GetError() + "); using the dummy driver");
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
  return std::unique_ptr<AudioBackend>(new SdlMixerAudio(frequency, channels));
}

SdlMixerAudio::SdlMixerAudio(int frequency, int channels)
    : frequency_(frequency), deviceChannels_(channels) {
  Mix_AllocateChannels(0);
}

SdlMixerAudio::~SdlMixerAudio() {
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
  const auto found = channelOf_.find(id);
  if (found == channelOf_.end()) return;
  Mix_Chunk* chunk = ChunkFor(source.clip);
  if (chunk == nullptr) return;
  Mix_PlayChannel(found->second, chunk, source.loop ? -1 : 0);
}

void SdlMixerAudio::Halt(AudioSourceId id) {
  const auto found = channelOf_.find(id);
  if (found != channelOf_.end()) Mix_HaltChannel(found->second);
}

bool SdlMixerAudio::Playing(AudioSourceId id) const {
  const auto found = channelOf_.find(id);
  return found != channelOf_.end() && Mix_Playing(found->second) != 0;
}

void SdlMixerAudio::ApplyVolume(AudioSourceId id, float effectiveVolume) {
  const auto found = channelOf_.find(id);
  if (found == channelOf_.end()) return;
  Mix_Volume(found->second, static_cast<int>(std::lround(effectiveVolume * MIX_MAX_VOLUME)));
}

}  // namespace vantrel
