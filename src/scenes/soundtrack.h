#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/midi_file.h"

namespace vantrel {

// The scales the tracks are written in, as semitones above the tonic.
enum class Scale { Major, Minor, Dorian, Lydian, Mixolydian };

// One track of the game's music in its source form: the few choices a composer makes
// (tempo, key, chords, instruments, feel) and a seed for the melodies that the composer
// draws within them. ComposeTrack turns it into notes.
struct TrackPlan {
  const char* name = "";
  double tempo = 120.0;
  int tonic = 60;  // MIDI key of the tonic in the melody's octave
  Scale scale = Scale::Major;
  // Chords of the two sections, one a bar, as scale degrees 1..7 ("1 6 4 5").
  const char* verse = "1 4 5 1";
  const char* bridge = "4 5 6 5";
  // General MIDI instruments.
  int lead = 0;
  int pad = 89;
  int bass = 32;
  int arpeggio = 46;
  // The timed game's tracks run on a drum kit and a moving bass; the menu's float.
  bool driving = false;
  std::uint32_t seed = 1;
};

// Intro, verses and bridges until the track lasts at least `minimumSeconds`, and an outro
// on the tonic chord with a bar of silence for it to die away (part of the length).
MidiSheet ComposeTrack(const TrackPlan& plan, double minimumSeconds = 60.0);

// Six tracks for the timed game and three calm ones for the menu.
const std::vector<TrackPlan>& GameTrackPlans();
const std::vector<TrackPlan>& MenuTrackPlans();

}  // namespace vantrel
