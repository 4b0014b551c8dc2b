/*
 * Turns a sheet of notes timed in beats into the bytes of a one-track MIDI file. Channel set-up
 * and notes first become events at absolute ticks; these are sorted, written as the gaps between
 * neighbours, and put behind a header that states the track's length. The sort has to come before
 * the writing: a gap is stored unsigned, so a step back in time would wrap to a huge one.
 */
#include "platform/media/midi_file.h"

#include <algorithm>
#include <cmath>

namespace vantrel {
namespace {

struct TimedEvent {
  std::int64_t tick;
  int order;  // at one tick: set-up, then note-offs, then note-ons
  std::array<std::uint8_t, 3> bytes;
  int size;
};

// A negative time lands on tick 0; 1.5 beats give tick 720.
std::int64_t ToTicks(double beats) {
  return std::max<std::int64_t>(0, std::llround(beats * kMidiTicksPerBeat));
}

std::uint8_t Byte7(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 127)); }

void PutBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Seven bits a byte, highest group first, the top bit set on every byte but the last. 480 splits
// into 0x60 and 3 and goes out as 0x83 0x60; zero still takes one byte. Five groups hold 35 bits,
// enough for any 32-bit value.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
  out.push_back(groups[0]);
}

}  // namespace

double MidiSheet::Seconds() const { return tempo > 0.0 ? lengthBeats * 60.0 / tempo : 0.0; }

std::vector<std::uint8_t> WriteMidiFile(const MidiSheet& sheet) {
  std::vector<TimedEvent> events;
  for (int c = 0; c < 16; ++c) {
    const MidiChannelSetup& setup = sheet.channels[static_cast<std::size_t>(c)];
    if (setup.program < 0) continue;
    const auto status = static_cast<std::uint8_t>(c);
    events.push_back(
        {0, 0, {static_cast<std::uint8_t>(0xC0 | status), Byte7(setup.program), 0}, 2});
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | status), 7, Byte7(setup.volume)}, 3});
    events.push_back({0, 0, {static_cast<std::uint8_t>(0xB0 | status), 10, Byte7(setup.pan)}, 3});
    events.push_back(
        {0, 0, {static_cast<std::uint8_t>(0xB0 | status), 91, Byte7(setup.reverb)}, 3});
  }
  std::int64_t lastTick = ToTicks(sheet.lengthBeats);
  for (const MidiNote& note : sheet.notes) {
    const auto channel = static_cast<std::uint8_t>(std::clamp(note.channel, 0, 15));
    const std::int64_t on = ToTicks(note.beat);
    // At least one tick long: an off at the tick of its own on would be sorted ahead of it and
    // leave the key sounding.
    const std::int64_t off = std::max(on + 1, ToTicks(note.beat + note.beats));
    // Velocity stops at 1, since a note-on with velocity 0 means note-off in MIDI.
    events.push_back({on,
                      2,
                      {static_cast<std::uint8_t>(0x90 | channel), Byte7(note.key),
                       static_cast<std::uint8_t>(std::clamp(note.velocity, 1, 127))},
                      3});
    events.push_back({off, 1, {static_cast<std::uint8_t>(0x80 | channel), Byte7(note.key), 0}, 3});
    lastTick = std::max(lastTick, off);
  }
  // With offs before ons at one tick, a key repeated without a gap is released and then struck
  // again, not cut short.
  std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });

  std::vector<std::uint8_t> track;
  const auto microsPerBeat =
      static_cast<std::uint32_t>(std::llround(60'000'000.0 / std::max(sheet.tempo, 1.0)));
  PutVariable(track, 0);
  track.insert(track.end(), {0xFF, 0x51, 0x03});
  PutBig(track, microsPerBeat, 3);
  std::int64_t now = 0;
  for (const TimedEvent& event : events) {
    PutVariable(track, static_cast<std::uint32_t>(event.tick - now));
    now = event.tick;
    for (int i = 0; i < event.size; ++i) track.push_back(event.bytes[static_cast<std::size_t>(i)]);
  }
  PutVariable(track, static_cast<std::uint32_t>(lastTick - now));
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  PutBig(file, 6, 4);
  PutBig(file, 0, 2);  // format 0
  PutBig(file, 1, 2);  // one track
  PutBig(file, kMidiTicksPerBeat, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  // The length precedes the data, so the track is built in a vector of its own first.
  PutBig(file, static_cast<std::uint32_t>(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace vantrel
