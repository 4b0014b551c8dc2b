#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/media/audio_backend.h"

namespace vantrel {

// The sampled voices of the sources, one a source, summed into the device's stream of signed
// 16-bit frames. The device's thread mixes while the game's thread starts, stops and turns
// voices, so every call takes the one lock; a mix only reads samples and moves positions.
class VoiceMixer {
 public:
  // Samples in the device's format, channels interleaved.
  using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

  explicit VoiceMixer(int channels);

  // From the first frame; a voice already playing starts over.
  void Start(AudioSourceId id, Samples samples, bool loop);
  void Stop(AudioSourceId id);
  // Kept across Start and Stop; 0..1.
  void SetGain(AudioSourceId id, float gain);
  void Remove(AudioSourceId id);
  bool IsPlaying(AudioSourceId id) const;
  // Whether any voice plays (at any gain).
  bool AnyPlaying() const;

  // Adds `frames` frames of every playing voice to `stream` (which may hold music already),
  // clamped to full scale, and moves the voices on; a voice that reaches its end stops.
  void MixInto(std::int16_t* stream, int frames);

 private:
  struct Voice {
    Samples samples;
    std::size_t position = 0;
    bool loop = false;
    bool playing = false;
    // Of 65536: unity gain leaves a sample as it is.
    std::int32_t gain = 65536;
  };

  void MixBlock(std::int16_t* stream, std::size_t count);

  const int channels_;
  mutable std::mutex mutex_;
  std::unordered_map<AudioSourceId, Voice> voices_;
  // The sum of one block before it is clamped; sized once, so a mix never allocates.
  std::vector<std::int32_t> sum_;
};

}  // namespace vantrel
