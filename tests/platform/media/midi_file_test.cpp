/*
 * Writes small sheets to MIDI bytes and reads them back with a minimal parser, so that the tests
 * compare events at absolute ticks rather than raw bytes. Big reads the fixed-size numbers, and
 * ReadEvents walks the track, turning deltas into running ticks and handing tempo and end of track
 * back through its pointers.
 */
#include "platform/media/midi_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

// Puts the first byte highest: 07 A1 20 gives 500000. The value holds four bytes at most, and the
// caller must keep the range inside the vector.
std::uint32_t Big(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// Reads the one track back: (absolute tick, status, data1, data2) of every channel event.
struct Event {
  std::uint32_t tick;
  std::uint8_t status, data1, data2;
  bool operator==(const Event&) const = default;
};

// Expects a status byte in front of each event. The two outputs keep their old values when the
// track lacks the matching meta event, hence the callers' zeros.
std::vector<Event> ReadEvents(const std::vector<std::uint8_t>& file, std::uint32_t* tempo,
                              std::uint32_t* endTick) {
  std::vector<Event> events;
  std::size_t at = 22;  // after the header and "MTrk" + length
  const std::size_t end = 22 + Big(file, 18, 4);
  std::uint32_t tick = 0;
  while (at < end) {
    std::uint32_t delta = 0;
    std::uint8_t byte = 0;
    // Seven bits a byte, with the high bit set while more follow: 88 E5 00 is 8 * 16384 + 101 *
    // 128 + 0 = 144000.
    do {
      byte = file[at++];
      delta = (delta << 7) | (byte & 0x7F);
    } while (byte & 0x80);
    tick += delta;
    const std::uint8_t status = file[at++];
    if (status == 0xFF) {
      const std::uint8_t type = file[at++];
      const std::uint8_t length = file[at++];
      if (type == 0x51) *tempo = Big(file, at, 3);
      if (type == 0x2F) *endTick = tick;
      // Skipping by the stated length also passes over meta events of other types.
      at += length;
    } else if ((status & 0xF0) == 0xC0) {
      // A program change carries a single data byte; reading two would put the parser out of step
      // for the rest of the track.
      events.push_back({tick, status, file[at], 0});
      at += 1;
    } else {
      events.push_back({tick, status, file[at], file[at + 1]});
      at += 2;
    }
  }
  return events;
}

TEST(MidiFile, WritesOneTrackWithTempoSetUpAndNotesInTimeOrder) {
  MidiSheet sheet;
  sheet.tempo = 100.0;
  sheet.channels[2] = {46, 90, 30, 20};
  // The later note comes first in the list, so the writer has to sort.
  sheet.notes = {{1.0, 0.5, 2, 64, 80}, {0.0, 1.0, 2, 60, 200}};  // velocity clamped
  sheet.lengthBeats = 4.0;
  const std::vector<std::uint8_t> file = WriteMidiFile(sheet);

  ASSERT_GE(file.size(), 22u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
  EXPECT_EQ(Big(file, 8, 2), 0u);   // format 0
  EXPECT_EQ(Big(file, 10, 2), 1u);  // one track
  EXPECT_EQ(Big(file, 12, 2), static_cast<std::uint32_t>(kMidiTicksPerBeat));
  EXPECT_EQ(std::string(file.begin() + 14, file.begin() + 18), "MTrk");
  EXPECT_EQ(22 + Big(file, 18, 4), file.size());

  std::uint32_t tempo = 0;
  std::uint32_t endTick = 0;
  const std::vector<Event> events = ReadEvents(file, &tempo, &endTick);
  EXPECT_EQ(tempo, 600000u);  // 100 beats a minute
  EXPECT_EQ(endTick, 4u * kMidiTicksPerBeat);
  // At 480 ticks a beat, the second note runs from 480 to 720. At tick 480 the old note ends
  // before the new one starts.
  const std::vector<Event> expected = {{0, 0xC2, 46, 0},    {0, 0xB2, 7, 90},   {0, 0xB2, 10, 30},
                                       {0, 0xB2, 91, 20},   {0, 0x92, 60, 127}, {480, 0x82, 60, 0},
                                       {480, 0x92, 64, 80}, {720, 0x82, 64, 0}};
  EXPECT_EQ(events, expected);
  EXPECT_DOUBLE_EQ(sheet.Seconds(), 2.4);
}

TEST(MidiFile, LongDeltasUseSeveralBytesAndAShortLengthStretchesToTheLastNote) {
  MidiSheet sheet;
  sheet.notes = {{0.0, 300.0, 0, 60, 90}};  // 144000 ticks: a three-byte delta
  sheet.lengthBeats = 1.0;
  std::uint32_t tempo = 0;
  std::uint32_t endTick = 0;
  const std::vector<Event> events = ReadEvents(WriteMidiFile(sheet), &tempo, &endTick);
  ASSERT_EQ(events.size(), 2u);  // no channel set up: notes only
  EXPECT_EQ(events[1], (Event{144000, 0x80, 60, 0}));
  // One beat would end at tick 480, before the note does.
  EXPECT_EQ(endTick, 144000u);
  EXPECT_EQ(tempo, 500000u);
}

}  // namespace
}  // namespace vantrel
