#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vantrel {

// A piece of music as the synthesiser takes it: notes on sixteen General MIDI channels
// (channel 9 is the drum kit), timed in beats at one tempo.
struct MidiNote {
  double beat = 0.0;   // start
  double beats = 1.0;  // length
  int channel = 0;     // 0..15
  int key = 60;        // 0..127, 60 = middle C
  int velocity = 90;   // 1..127
};

struct MidiChannelSetup {
  int program = -1;  // General MIDI instrument 0..127; -1: channel unused
  int volume = 100;  // 0..127
  int pan = 64;      // 0 left .. 127 right
  int reverb = 40;   // 0..127
};

struct MidiSheet {
  double tempo = 120.0;  // beats per minute
  std::array<MidiChannelSetup, 16> channels{};
  std::vector<MidiNote> notes;
  // Where the piece ends, in beats: at least the end of the last note, and room for the last
  // chord to die away.
  double lengthBeats = 0.0;

  double Seconds() const;
};

// Ticks per beat of the files written.
inline constexpr int kMidiTicksPerBeat = 480;

// The sheet as a Standard MIDI File (format 0, one track). Values out of range are clamped.
std::vector<std::uint8_t> WriteMidiFile(const MidiSheet& sheet);

}  // namespace vantrel
