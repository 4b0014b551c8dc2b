/*
 * Checks the table of sounds, the composed music and the short effects. The table holds nine music
 * tracks, six for the game and three for the menu, followed by six effects; each entry has a make
 * function that yields its clip on demand. Tracks become clips that stream a rendered file named
 * after the entry, while effects carry their samples in memory. Other code finds tracks by index,
 * so the order of the table matters, and the tests pair entries with plans by position.
 */
#include "scenes/sound_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/media/midi_file.h"
#include "platform/media/music_stream.h"
#include "scenes/sound_effects.h"
#include "scenes/soundtrack.h"

namespace vantrel {
namespace {

TEST(SoundTable, HoldsTheTracksWhereTheManagersListsLookAndThenTheEffects) {
  const std::vector<Sound> table = MakeSoundTable("/music");
  const AudioManager defaults;
  ASSERT_EQ(table.size(), 15u);
  // The manager's default lists hold plain indices into this table. A track put in or moved
  // without changing them would play the wrong music, which the name prefixes reveal.
  for (int index : defaults.gameBGM) {
    EXPECT_EQ(table[static_cast<std::size_t>(index)].name.rfind("GameBGM", 0), 0u) << index;
  }
  for (int index : defaults.menuBGM) {
    EXPECT_EQ(table[static_cast<std::size_t>(index)].name.rfind("MenuBGM", 0), 0u) << index;
  }
  std::set<std::string> names;
  for (const Sound& sound : table) {
    EXPECT_FALSE(sound.loop) << sound.name;  // the check chains the tracks
    // Made when wanted, not with the table.
    EXPECT_FALSE(sound.clip) << sound.name;
    ASSERT_TRUE(sound.make) << sound.name;
    // insert reports false for a name already present, so two sounds cannot share one.
    EXPECT_TRUE(names.insert(sound.name).second) << sound.name;
  }
  for (const char* effect :
       {kScoreSound, kExplosionSound, kComboSound, kRefusedSound, kCountdownSound, kButtonSound}) {
    EXPECT_TRUE(names.contains(effect)) << effect;
  }
}

TEST(SoundTable, EveryTrackStreamsItsRenderedFileForTheLengthOfItsComposition) {
  const std::vector<Sound> table = MakeSoundTable("/music");
  std::vector<TrackPlan> plans = GameTrackPlans();
  // Game plans first and then menu plans, as in the table, so that plans[i] belongs to table[i].
  // Both iterators are valid together because MenuTrackPlans returns a reference to one list.
  plans.insert(plans.end(), MenuTrackPlans().begin(), MenuTrackPlans().end());
  ASSERT_EQ(plans.size(), 9u);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const AudioClip clip = table[i].make();
    ASSERT_TRUE(clip.IsStreamed()) << table[i].name;
    EXPECT_EQ(clip.streamFile, "/music/" + table[i].name + ".ogg");
    // The clip's stated length must come out the same as that of the composition, since the
    // streamed file is opened against it below.
    EXPECT_DOUBLE_EQ(clip.LengthSeconds(), ComposeTrack(plans[i]).Seconds()) << table[i].name;
    EXPECT_GE(clip.LengthSeconds(), 60.0) << table[i].name;
    EXPECT_LE(clip.LengthSeconds(), 180.0) << table[i].name;
  }
}

// The build rendered every track whole, in the format the game plays.
TEST(SoundTable, TheBuildRenderedEveryTrackWhole) {
  const std::vector<Sound> table = MakeSoundTable(VANTREL_MUSIC_FOLDER);
  for (std::size_t i = 0; i < 9; ++i) {
    const AudioClip clip = table[i].make();
    std::string error;
    // Opens the real files at 44100 Hz in stereo with the expected length; a null result means
    // failure, and error then says why.
    EXPECT_NE(MusicStream::Open(clip.streamFile, 44100, 2, clip.streamSeconds, error), nullptr)
        << error;
  }
}

// The game's tracks drive (quicker, with drums); the menu's are slow and have none.
TEST(Soundtrack, GameTracksDriveAndMenuTracksAreCalm) {
  ASSERT_EQ(GameTrackPlans().size(), 6u);
  ASSERT_EQ(MenuTrackPlans().size(), 3u);
  const auto drumNotes = [](const MidiSheet& sheet) {
    // MIDI channels count from 0 here, so 9 is the channel that General MIDI reserves for
    // percussion.
    return std::count_if(sheet.notes.begin(), sheet.notes.end(),
                         [](const MidiNote& note) { return note.channel == 9; });
  };
  for (const TrackPlan& plan : GameTrackPlans()) {
    const MidiSheet sheet = ComposeTrack(plan);
    EXPECT_GE(sheet.tempo, 120.0) << plan.name;
    EXPECT_GT(drumNotes(sheet), 100) << plan.name;
  }
  for (const TrackPlan& plan : MenuTrackPlans()) {
    const MidiSheet sheet = ComposeTrack(plan);
    EXPECT_LE(sheet.tempo, 80.0) << plan.name;
    EXPECT_EQ(drumNotes(sheet), 0) << plan.name;
  }
}

// Every note ends a bar before the track does, so the last chord dies away within the known
// length; notes stay in the instruments' range; a plan always gives the same notes.
TEST(Soundtrack, TracksEndCleanlyAndRepeat) {
  for (const auto* plans : {&GameTrackPlans(), &MenuTrackPlans()}) {
    for (const TrackPlan& plan : *plans) {
      const MidiSheet sheet = ComposeTrack(plan);
      double lastEnd = 0.0;
      for (const MidiNote& note : sheet.notes) {
        // Notes may overlap and need not be sorted by their end, so the latest end is tracked over
        // all of them.
        lastEnd = std::max(lastEnd, note.beat + note.beats);
        ASSERT_GE(note.key, 24) << plan.name;
        ASSERT_LE(note.key, 100) << plan.name;
      }
      // The last four beats, one bar, stay free of notes.
      EXPECT_LE(lastEnd, sheet.lengthBeats - 4.0) << plan.name;
      // Composes the plan a second time and compares the written bytes, so any randomness from
      // outside the plan would show.
      EXPECT_EQ(WriteMidiFile(ComposeTrack(plan)), WriteMidiFile(sheet)) << plan.name;
    }
  }
  // A longer minimum gives a longer track of the same plan.
  const TrackPlan& plan = GameTrackPlans()[0];
  // The second argument is the least length in seconds.
  EXPECT_GE(ComposeTrack(plan, 120.0).Seconds(), 120.0);
}

TEST(SoundEffects, AreShortAudibleBelowFullScaleAndTheSameEachTimeTheyAreMade) {
  ASSERT_EQ(SoundEffects().size(), 6u);
  const std::vector<Sound> table = MakeSoundTable("/music");
  // The effects start at index 9, right after the tracks.
  for (std::size_t i = 9; i < table.size(); ++i) {
    const AudioClip clip = table[i].make();
    EXPECT_FALSE(clip.IsStreamed()) << table[i].name;
    int peak = 0;
    // Widened to int first, so that the lowest sample, -32768, has a positive counterpart; its
    // 32768 then fails the upper limit below.
    for (std::int16_t sample : clip.samples) peak = std::max(peak, std::abs(int{sample}));
    EXPECT_GT(peak, 6000) << table[i].name;
    // A peak of 32767 would be full scale, where louder parts may have been clipped.
    EXPECT_LT(peak, 32767) << table[i].name;
    EXPECT_GT(clip.LengthSeconds(), 0.03) << table[i].name;
    EXPECT_LT(clip.LengthSeconds(), 1.0) << table[i].name;
    // Making the effect again must give identical samples, so any noise in it has to be
    // repeatable.
    EXPECT_EQ(table[i].make().samples, clip.samples) << table[i].name;
  }
}

}  // namespace
}  // namespace vantrel
