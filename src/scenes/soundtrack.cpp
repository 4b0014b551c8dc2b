/*
 * Turns a short plan of tempo, key, chords and instruments into a full sheet of MIDI notes.
 * ComposeTrack reads the chords, has a Composer draw one melody with two endings for each of verse
 * and bridge, then lays out intro, sections and outro along a running beat count. Random choices
 * come from one seeded generator, so the same plan and minimum length give the same sheet. Because
 * the draws share that generator and the melody's current pitch, the order of the calls is part of
 * the result.
 */
#include "scenes/soundtrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace vantrel {
namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kLeadChannel = 0;
constexpr int kPadChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kArpeggioChannel = 3;
// General MIDI keeps this channel, counted from 0, for percussion: a note's key there picks a
// drum, not a pitch.
constexpr int kDrumChannel = 9;

// General MIDI drum keys.
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;
constexpr int kShaker = 70;

// Semitones above the tonic for the seven degrees, indexed from 0, so chord "5" reads entry 4.
std::array<int, 7> Steps(Scale scale) {
  switch (scale) {
    case Scale::Major:
      return {0, 2, 4, 5, 7, 9, 11};
    case Scale::Minor:
      return {0, 2, 3, 5, 7, 8, 10};
    case Scale::Dorian:
      return {0, 2, 3, 5, 7, 9, 10};
    case Scale::Lydian:
      return {0, 2, 4, 6, 7, 9, 11};
    case Scale::Mixolydian:
      return {0, 2, 4, 5, 7, 9, 10};
  }
  // Reached only by a value outside the enum, which is then treated as major.
  return {0, 2, 4, 5, 7, 9, 11};
}

// A small generator of our own, so that a seed gives the same melody everywhere.
class Dice {
 public:
  // The product wraps at 32 bits. The shifts below would keep a state of zero at zero for good, so
  // the added 1 matters: seed 0 starts from state 1.
  explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Gives 0 to n - 1; n must be positive. Each call moves the state on, so adding or removing one
  // draw changes the draws after it.
  int Below(int n) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
  }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint32_t state_;
};

// Reads "1 6 4 5" as 0, 5, 3, 4 and skips any character that is not 1 to 7. The result is never
// empty, because ComposeTrack takes a remainder by its size and needs every section to have a
// length for its loop to end.
std::vector<int> Degrees(std::string_view chords) {
  std::vector<int> degrees;
  for (char c : chords) {
    if (c >= '1' && c <= '7') degrees.push_back(c - '1');
  }
  if (degrees.empty()) degrees.push_back(0);
  return degrees;
}

// Rhythms of one bar in eighths.
using Rhythm = std::vector<int>;
// Each rhythm adds up to 8 eighths; a longer one would spill into the next bar, a shorter one
// would leave a hole.
const std::vector<Rhythm>& Rhythms(bool driving) {
  static const std::vector<Rhythm> kDriven = {
      {2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {3, 1, 2, 2}, {2, 2, 1, 1, 2}, {1, 1, 2, 1, 1, 2}};
  static const std::vector<Rhythm> kCalm = {{4, 2, 2}, {2, 2, 4}, {6, 2}, {3, 1, 4}, {2, 2, 2, 2}};
  return driving ? kDriven : kCalm;
}

// Writes notes into a sheet it does not own. The generator and the melody's pitch carry over from
// one call to the next.
class Composer {
 public:
  Composer(const TrackPlan& plan, MidiSheet& sheet)
      : plan_(plan), sheet_(sheet), steps_(Steps(plan.scale)), dice_(plan.seed) {}

  // Scale step s (0 = tonic of the melody's octave; may be negative or above 7) as a key.
  int Key(int step, int octaveShift = 0) const {
    // Rounds down for negative steps too, where plain division would round towards zero. Step -1
    // gives octave -1 and degree 6, so with a tonic of 60 in major the key is 60 - 12 + 11 = 59.
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    const int inScale = step - octave * 7;
    return plan_.tonic + 12 * (octave + octaveShift) + steps_[static_cast<std::size_t>(inScale)];
  }

  // Notes are appended in the order they are composed, not by time: a section's melody comes
  // before the chords that sound with it.
  void Note(double beat, double beats, int channel, int key, int velocity) {
    sheet_.notes.push_back({beat, beats, channel, key, velocity});
  }

  // The melody of four bars over the chords, ending on the tonic when `cadence`.
  std::vector<MidiNote> Phrase(const std::vector<int>& chords, bool cadence) {
    std::vector<MidiNote> phrase;
    const auto& rhythms = Rhythms(plan_.driving);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
      const Rhythm& rhythm =
          rhythms[static_cast<std::size_t>(dice_.Below(static_cast<int>(rhythms.size())))];
      double eighth = 0.0;
      for (std::size_t n = 0; n < rhythm.size(); ++n) {
        const bool first = n == 0;
        const bool last = bar + 1 == chords.size() && n + 1 == rhythm.size();
        // A bar opens on a tone of its chord, the one nearest to where the melody stands, so that
        // chord changes cause no wide leaps.
        if (first) {
          pitch_ = NearestChordTone(chords[bar], pitch_);
        } else if (last && cadence) {
          // Degree 0 asks for the tonic chord, so the answer closes on its nearest root, third or
          // fifth.
          pitch_ = NearestChordTone(0, pitch_);
        } else {
          const int roll = dice_.Below(10);
          // Seven rolls in ten move one step, two move two steps and one repeats the pitch.
          const int move = roll < 7 ? 1 : (roll < 9 ? 2 : 0);
          pitch_ += dice_.Chance(50) ? move : -move;
          // Keeps the melody within steps -2 to 9. A move is at most 2, so one step back is
          // enough: 9 + 2 = 11 returns to 9.
          if (pitch_ > 9) pitch_ -= 2;
          if (pitch_ < -2) pitch_ += 2;
        }
        // Opening and closing notes are never dropped. A rest still uses up its time and the pitch
        // has already moved, but no velocity is drawn for it.
        const bool rest = !first && !last && dice_.Chance(12);
        if (!rest) {
          const double length = rhythm[n] * 0.5;
          const int velocity = (first ? 92 : 78) + dice_.Below(12);
          // An eighth is half a beat, and 0.92 leaves a small gap before the next note. In the
          // second bar with rhythm 3 1 2 2, the second note starts at 4 + 3 * 0.5 = 5.5 and lasts
          // 0.46 beats.
          phrase.push_back({static_cast<double>(bar * kBeatsPerBar) + eighth * 0.5, length * 0.92,
                            kLeadChannel, Key(pitch_), velocity});
        }
        eighth += rhythm[n];
      }
    }
    return phrase;
  }

  // A section: the phrase twice over the chords played twice, the second time ending home.
  void Section(double start, const std::vector<int>& chords, const std::vector<MidiNote>& phrase,
               const std::vector<MidiNote>& answer, bool withDrums) {
    for (int half = 0; half < 2; ++half) {
      // Phrases are written from beat 0 and copied to their place: with four chords the halves
      // start at `start` and `start` + 16.
      const double offset = start + half * static_cast<double>(chords.size() * kBeatsPerBar);
      for (const MidiNote& note : half == 0 ? phrase : answer) {
        MidiNote moved = note;
        moved.beat += offset;
        sheet_.notes.push_back(moved);
      }
      for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double beat = offset + static_cast<double>(bar * kBeatsPerBar);
        Accompany(beat, chords[bar], true);
        if (withDrums) Drums(beat, bar == 0 && half == 0);
      }
    }
  }

  // Pad, bass and arpeggio of one bar; without `full` the pad alone with a light arpeggio.
  void Accompany(double beat, int degree, bool full) {
    const int root = Key(degree, -1);
    // Stacks every other scale step (degree, +2, +4), so the scale itself decides whether the
    // chord is major or minor.
    for (int third = 0; third < 3; ++third) {
      Note(beat, kBeatsPerBar, kPadChannel, Key(degree + 2 * third, -1), plan_.driving ? 52 : 60);
    }
    if (plan_.driving) {
      if (full) {
        for (int e = 0; e < 8; ++e) {
          // Eighths an octave below the pad's root, jumping up to that root on the fourth and
          // eighth.
          const int key = root - 12 + ((e == 3 || e == 7) ? 12 : 0);
          Note(beat + e * 0.5, 0.42, kBassChannel, key, e % 2 == 0 ? 96 : 80);
        }
      }
      static constexpr int kUpDown[] = {0, 2, 4, 7, 4, 2, 0, 2};
      for (int s = 0; s < 16; ++s) {
        const int step = degree + kUpDown[s % 8];
        Note(beat + s * 0.25, 0.22, kArpeggioChannel, Key(step), s % 4 == 0 ? 70 : 54);
      }
    } else {
      if (full) {
        Note(beat, 2.0, kBassChannel, root - 12, 74);
        // The second half of the bar moves to the chord's fifth, in the same low octave count as
        // Key's shift of -2.
        Note(beat + 2.0, 2.0, kBassChannel, Key(degree + 4, -2), 66);
      }
      static constexpr int kRise[] = {0, 2, 4, 7, 9, 7, 4, 2};
      for (int e = 0; e < 8; ++e) {
        Note(beat + e * 0.5, 0.9, kArpeggioChannel, Key(degree + kRise[e]), e == 0 ? 58 : 44);
      }
    }
  }

  void Drums(double beat, bool sectionStart) {
    if (sectionStart) Note(beat, 1.0, kDrumChannel, kCrash, 84);
    for (int e = 0; e < 8; ++e) {
      const double at = beat + e * 0.5;
      Note(at, 0.25, kDrumChannel, e == 7 ? kOpenHat : kClosedHat, e % 2 == 0 ? 70 : 52);
      // Kick on beats one and three and snare on two and four. The extra kick draws from the
      // generator once a bar, only at the sixth eighth.
      if (e == 0 || e == 4 || (e == 5 && dice_.Chance(40)))
        Note(at, 0.25, kDrumChannel, kKick, 100);
      if (e == 2 || e == 6) Note(at, 0.25, kDrumChannel, kSnare, 88);
    }
  }

  void Shaker(double beat) {
    for (int e = 0; e < 8; ++e)
      Note(beat + e * 0.5, 0.25, kDrumChannel, kShaker, e % 2 == 0 ? 46 : 34);
  }

 private:
  // Searches the octaves around `degree` for its root, third or fifth nearest to `from`, within
  // steps -2 to 9. Only a strictly nearer tone replaces the best, so from step 4 on degree 3 the
  // root 3 wins over 5, which is just as near.
  int NearestChordTone(int degree, int from) const {
    int best = degree;
    for (int candidate = degree - 7; candidate <= degree + 14; ++candidate) {
      const int relative = ((candidate - degree) % 7 + 7) % 7;
      const bool chordTone = relative == 0 || relative == 2 || relative == 4;
      if (chordTone && candidate >= -2 && candidate <= 9 &&
          std::abs(candidate - from) < std::abs(best - from)) {
        best = candidate;
      }
    }
    return best;
  }

  // Held by reference: the plan and the sheet must outlive the composer.
  const TrackPlan& plan_;
  MidiSheet& sheet_;
  std::array<int, 7> steps_;
  Dice dice_;
  int pitch_ = 4;
};

}  // namespace

MidiSheet ComposeTrack(const TrackPlan& plan, double minimumSeconds) {
  MidiSheet sheet;
  sheet.tempo = plan.tempo;
  sheet.channels[kLeadChannel] = {plan.lead, plan.driving ? 100 : 92, 58, 50};
  sheet.channels[kPadChannel] = {plan.pad, plan.driving ? 62 : 78, 74, 70};
  sheet.channels[kBassChannel] = {plan.bass, plan.driving ? 96 : 84, 64, 20};
  sheet.channels[kArpeggioChannel] = {plan.arpeggio, plan.driving ? 66 : 72, 84, 60};
  sheet.channels[kDrumChannel] = {0, plan.driving ? 88 : 60, 64, 30};

  Composer composer(plan, sheet);
  const std::vector<int> verse = Degrees(plan.verse);
  const std::vector<int> bridge = Degrees(plan.bridge);
  const double beatSeconds = 60.0 / plan.tempo;

  double beat = 0.0;
  // Intro: two bars of the first chords, no melody.
  for (int bar = 0; bar < 2; ++bar) {
    // The remainder lets a verse of one chord fill both bars.
    const int degree = verse[static_cast<std::size_t>(bar) % verse.size()];
    composer.Accompany(beat, degree, false);
    if (plan.driving) composer.Shaker(beat);
    beat += kBeatsPerBar;
  }
  // All melodies are drawn before any section is laid out, so the extra kicks and a longer minimum
  // length leave them unchanged.
  const std::vector<MidiNote> versePhrase = composer.Phrase(verse, false);
  const std::vector<MidiNote> verseAnswer = composer.Phrase(verse, true);
  const std::vector<MidiNote> bridgePhrase = composer.Phrase(bridge, false);
  const std::vector<MidiNote> bridgeAnswer = composer.Phrase(bridge, true);
  // Outro: the tonic chord held for a bar, and a bar for it to fade.
  const double outroBeats = 2.0 * kBeatsPerBar;
  // Verse, verse, bridge, verse, then bridge and verse again while the track is too short.
  int sections = 0;
  bool lastWasVerse = false;
  // Runs for at least four sections and stops only after a verse. At tempo 128 with four-chord
  // sections, the intro's 8 beats, 4 * 32 and the outro's 8 make 144 beats, or 67.5 s, so four
  // sections satisfy the default minimum.
  while ((beat + outroBeats) * beatSeconds < minimumSeconds || sections < 4 || !lastWasVerse) {
    const bool verseNow = sections < 2 || !lastWasVerse;
    // The first pass of a verse is sparse; the drums come in from the second section.
    const bool drums = plan.driving && sections > 0;
    const std::vector<int>& chords = verseNow ? verse : bridge;
    composer.Section(beat, chords, verseNow ? versePhrase : bridgePhrase,
                     verseNow ? verseAnswer : bridgeAnswer, drums);
    beat += 2.0 * static_cast<double>(chords.size() * kBeatsPerBar);
    lastWasVerse = verseNow;
    ++sections;
  }
  composer.Note(beat, kBeatsPerBar, kLeadChannel, composer.Key(0), 84);
  for (int third = 0; third < 3; ++third) {
    composer.Note(beat, kBeatsPerBar, kPadChannel, composer.Key(2 * third, -1), 58);
  }
  composer.Note(beat, kBeatsPerBar, kBassChannel, composer.Key(0, -2), 80);
  if (plan.driving) composer.Note(beat, 2.0, kDrumChannel, kCrash, 80);
  // Counts the empty bar after the last chord, which a player needs to let the notes ring out.
  sheet.lengthBeats = beat + outroBeats;
  return sheet;
}

// The pieces themselves. Programs are General MIDI numbers counted from 0.
const std::vector<TrackPlan>& GameTrackPlans() {
  // The order sets each track's position in the sound table, and the name also names its .ogg
  // file. A change of tempo or chords can change the length computed for that file, so the
  // rendering has to be made again.
  static const std::vector<TrackPlan> kPlans = {
      {"GameBGM1", 128.0, 69, Scale::Minor, "1 6 3 7", "4 5 1 1", 80, 50, 38, 8, true, 11},
      {"GameBGM2", 136.0, 64, Scale::Dorian, "1 4 1 7", "6 4 5 5", 81, 89, 33, 12, true, 23},
      {"GameBGM3", 122.0, 67, Scale::Mixolydian, "1 7 4 1", "4 5 6 5", 62, 48, 38, 11, true, 37},
      {"GameBGM4", 140.0, 62, Scale::Minor, "1 7 6 7", "4 4 5 5", 84, 91, 39, 9, true, 41},
      {"GameBGM5", 126.0, 65, Scale::Major, "1 5 6 4", "2 5 3 6", 73, 49, 33, 46, true, 53},
      {"GameBGM6", 132.0, 71, Scale::Minor, "1 4 6 5", "3 6 4 5", 17, 50, 38, 12, true, 67},
  };
  return kPlans;
}

const std::vector<TrackPlan>& MenuTrackPlans() {
  static const std::vector<TrackPlan> kPlans = {
      {"MenuBGM1", 72.0, 72, Scale::Major, "1 6 4 5", "4 1 2 5", 11, 89, 32, 46, false, 5},
      {"MenuBGM2", 66.0, 67, Scale::Lydian, "1 2 1 5", "6 4 2 5", 73, 88, 32, 10, false, 17},
      {"MenuBGM3", 78.0, 69, Scale::Major, "1 3 4 1", "6 4 5 5", 4, 92, 33, 24, false, 29},
  };
  return kPlans;
}

}  // namespace vantrel
