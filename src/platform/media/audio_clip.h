#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

// Sound in memory: signed 16-bit samples, channels interleaved. The game makes its own.
struct AudioClip {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;

  int FrameCount() const;
  double LengthSeconds() const;
};

// The clip as a RIFF/WAVE file image (PCM), the form SDL2_mixer converts from by itself.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace vantrel
