#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

// Sound in memory, the game's own: either samples (signed 16-bit, channels interleaved) or
// music as a Standard MIDI File for the synthesiser, whose length the notes give.
struct AudioClip {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;
  // A MIDI clip: the file image and its length in seconds. A synthesiser reports the end
  // late (the reverb dies away), so the length is what tells when the music is over.
  std::vector<std::uint8_t> midi;
  double midiSeconds = 0.0;

  bool IsMidi() const { return !midi.empty(); }
  // Sample frames; 0 for a MIDI clip.
  int FrameCount() const;
  double LengthSeconds() const;
};

// The clip as a RIFF/WAVE file image (PCM), as a sound file on disk holds it.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace vantrel
