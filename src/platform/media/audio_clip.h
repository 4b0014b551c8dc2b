#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// Sound, the game's own: either samples in memory (signed 16-bit, channels interleaved) or a
// track streamed from its rendered file while it plays.
struct AudioClip {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;
  // A streamed track: its Ogg Vorbis file and its length in seconds, the composition's, which
  // tells when the music is over whether or not the file is heard.
  std::string streamFile;
  double streamSeconds = 0.0;

  bool IsStreamed() const { return !streamFile.empty(); }
  // Sample frames; 0 for a streamed track.
  int FrameCount() const;
  double LengthSeconds() const;
};

// The clip as a RIFF/WAVE file image (PCM), as a sound file on disk holds it.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace vantrel
