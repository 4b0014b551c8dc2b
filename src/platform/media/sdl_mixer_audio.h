#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/audio_backend.h"

struct Mix_Chunk;

namespace vantrel {

// Sound through SDL2_mixer: one mixer channel per source. Opened with OpenAudio.
class SdlMixerAudio final : public AudioBackend {
 public:
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void Advance(double gameTime) override;

 private:
  friend std::unique_ptr<AudioBackend> OpenAudio();
  SdlMixerAudio(int frequency, int channels);

  void OnAdded(AudioSourceId id) override;
  void OnRemoved(AudioSourceId id) override;
  void Start(AudioSourceId id, const Source& source) override;
  void Halt(AudioSourceId id) override;
  bool Playing(AudioSourceId id) const override;
  void ApplyVolume(AudioSourceId id, float effectiveVolume) override;

  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

  struct Chunk {
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk;
  };

  int frequency_;
  int deviceChannels_;
  std::unordered_map<AudioSourceId, int> channelOf_;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
  std::unordered_map<const AudioClip*, Chunk> chunks_;
};

// The game's audio: SDL2_mixer on the default device, else on SDL's dummy driver, else (no
// audio at all) a SilentAudio, so every call stays valid.
std::unique_ptr<AudioBackend> OpenAudio();

}  // namespace vantrel
