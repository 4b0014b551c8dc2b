#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/audio_backend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace vantrel {

// Sound through SDL2_mixer: one mixer channel per source for sampled clips. MIDI clips go to
// the mixer's one music stream (FluidSynth with a General MIDI soundfont), so a MIDI clip
// started on one source ends the one playing on another. Opened with OpenAudio.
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
  void StartMusic(AudioSourceId id, const Source& source);
  void HaltMusic();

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

  // The music stream: the source that owns it, the clip it plays (kept while the stream may
  // read it) and when the clip's notes are over, in SDL ticks.
  AudioSourceId musicOwner_ = kNoAudioSource;
  std::shared_ptr<const AudioClip> musicClip_;
  _Mix_Music* music_ = nullptr;
  bool musicLoops_ = false;
  std::uint64_t musicEndsAt_ = 0;
};

// The game's audio: SDL2_mixer on the default device, else on SDL's dummy driver, else (no
// audio at all) a SilentAudio, so every call stays valid. A machine without a sound card
// falls back without a word on the terminal. MIDI plays with the General MIDI soundfont of
// the system (FindSoundFont); without one MIDI clips are silent but keep their length.
std::unique_ptr<AudioBackend> OpenAudio();

// The first General MIDI soundfont among the usual places, or empty.
std::string FindSoundFont();

}  // namespace vantrel
