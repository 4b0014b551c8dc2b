/*
 * Runs an AudioManager frame by frame inside a test engine and checks which track plays, what is
 * muted or stored, and when clips are made. The fixture builds a start scene holding the manager,
 * and Enter then switches to a "Menu" or "Game" scene, which is what lets a periodic check start
 * music. That check runs inside stepped frames, so a test has to step before it can expect a
 * track. Stored preferences must be set before Start, since the manager already shows them when
 * Start returns. The shuffle seed is shared by the whole process, so the fixture sets it again for
 * each test.
 */
#include "board/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/shuffle_array.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/harness.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "shell/scene_load_manager.h"
#include "temp_data_dir.h"

namespace vantrel {
namespace {

// Short enough to step through whole passes: at 60 frames a second one track is 180 frames, and a
// pass of six is 1080.
constexpr double kTrackSeconds = 3.0;

// The cast cuts off any fraction before the doubling, so the sample count is even whatever the
// length. The count follows from the clip's own sampleRate, which is what makes LengthSeconds()
// give back the length asked for.
std::shared_ptr<const AudioClip> Clip(double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate) * 2, 100);
  return clip;
}

// Six game tracks, three menu tracks and two effects, as the game's table is laid out.
std::vector<Sound> Table() {
  // Tests address sounds by position: 0 to 5 are game tracks, 6 to 8 menu tracks, 9 is "Click" and
  // 10 is "Boom". Adding or moving a row means changing those numbers and the default lists of
  // Start.
  std::vector<Sound> table;
  for (int i = 1; i <= 6; ++i) table.push_back({"Game" + std::to_string(i), Clip(kTrackSeconds)});
  for (int i = 1; i <= 3; ++i) table.push_back({"Menu" + std::to_string(i), Clip(kTrackSeconds)});
  table.push_back({"Click", Clip(0.1), 0.5f});
  table.push_back({"Boom", Clip(0.5)});
  return table;
}

// The same table with every sound made only when wanted; `made` counts the makes by name.
std::vector<Sound> MadeWhenWanted(std::map<std::string, int>& made) {
  std::vector<Sound> table = Table();
  for (Sound& sound : table) {
    // Name and clip are captured by value here, before the clip is cleared below; the maker is
    // then the one holder of the prepared clip and hands out a copy of it.
    sound.make = [&made, name = sound.name, clip = sound.clip] {
      ++made[name];
      return *clip;
    };
    sound.clip = nullptr;
  }
  return table;
}

// A start scene with the manager, and empty "Menu" and "Game" scenes to make active.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The preferences object is created but not loaded, so a test can put values in it before Start.
  // The fixed seed makes the track orders the same on each run.
  void SetUp() override {
    Util::SeedShuffle(7);
    preferences = std::make_unique<Preferences>(dir.path() / "preferences.txt");
    SetLogSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  // The sink captures the fixture, so it has to go before the fixture does.
  void TearDown() override { ResetLogSink(); }

  // Must come before Audio(), Playing() or PlayingCount(), which all look the manager up in the
  // running scene. The defaults are positions in Table(): six game tracks, then three menu tracks.
  void Start(std::vector<Sound> table = Table(), std::vector<int> gameList = {0, 1, 2, 3, 4, 5},
             std::vector<int> menuList = {6, 7, 8}) {
    // The table and lists are captured by copy, so the registered builder doesn't depend on this
    // call's parameters staying alive.
    harness.Register("Start", [=, this](Scene& scene) {
      SceneObject* object = scene.CreateObject("AudioManager");
      object->SetTag("AudioManager");
      auto* audio = object->AddComponent<AudioManager>();
      audio->sounds = table;
      audio->gameBGM = gameList;
      audio->menuBGM = menuList;
      audio->preferences = preferences.get();
    });
    harness.Register("Menu", [](Scene&) {});
    harness.Register("Game", [](Scene&) {});
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(harness.Start({"Start"}));
  }

  // Loading alone isn't enough: the manager chooses its list by the active scene, so the new scene
  // is also made active.
  void Enter(const std::string& name) {
    SceneManager& scenes = harness.engine().scenes();
    Scene* scene = scenes.LoadSceneNow(name);
    ASSERT_NE(scene, nullptr);
    scenes.SetActiveScene(scene);
  }

  // Looks the manager up by tag on each call and dereferences the result unchecked, so it needs a
  // started harness.
  AudioManager& Audio() const {
    return *harness.engine().scenes().FindWithTag("AudioManager")->GetComponent<AudioManager>();
  }
  // Looks at the first sound of that name, as AudioManager::Play does; an unknown name counts as
  // not playing.
  bool Playing(const std::string& name) const {
    for (const Sound& sound : Audio().sounds) {
      if (sound.name == name) return sound.source->isPlaying();
    }
    return false;
  }
  // Counts music and effects alike, so a test that expects silence has to let an effect run out
  // first.
  int PlayingCount() const {
    return static_cast<int>(std::count_if(Audio().sounds.begin(), Audio().sounds.end(),
                                          [](const Sound& s) { return s.source->isPlaying(); }));
  }
  // Adding a half before the cast rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames.
  // Without it a product just under a whole number would lose a frame.
  void Seconds(double seconds) { harness.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  testing::TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  std::vector<std::string> logged;
  // Declared last and so destroyed first, while the preferences its scene points to still exist.
  // It is mutable so that the const helpers can reach the engine.
  mutable Harness harness;
};

TEST_F(AudioManagerTest, TheFirstCheckAfterTheMenuBecomesActiveStartsAMenuTrack) {
  Start();
  Seconds(1.0);
  EXPECT_EQ(PlayingCount(), 0);  // the start scene has no music
  EXPECT_EQ(Audio().currentMenuBGMIndex, -1);
  Enter("Menu");
  // Half a second is time enough for one periodic check, which moves the position from -1 to 0.
  Seconds(0.5);
  EXPECT_EQ(Audio().currentMenuBGMIndex, 0);
  EXPECT_EQ(PlayingCount(), 1);
  EXPECT_TRUE(Audio().IsPlayingBGM());
  // rfind with position 0 can match just at the start, so this is a "starts with" test; the exact
  // track depends on the shuffle.
  EXPECT_EQ(Audio().PlayingTrackName().rfind("Menu", 0), 0u);
  // A looping track would not end, and the list could not move on.
  EXPECT_FALSE(Audio().sounds[static_cast<std::size_t>(Audio().menuBGM[0])].loop);
}

TEST_F(AudioManagerTest, EachPassPlaysEveryTrackOfTheListOnceThenReshuffles) {
  Start();
  Enter("Game");
  std::vector<std::string> order;
  std::string previous;
  // 13 tracks of 180 frames make 2340 frames. Twelve starts are needed, so one track's length is
  // left over for the silences before the check starts the next one.
  for (int frame = 0; frame < static_cast<int>(60 * kTrackSeconds * 13); ++frame) {
    harness.Step();
    const std::string now = Audio().PlayingTrackName();
    // `previous` is also updated in silent frames, so a track that ends one pass and opens the
    // next counts twice if a silent frame lies between.
    if (!now.empty() && now != previous) order.push_back(now);
    previous = now;
  }
  ASSERT_GE(order.size(), 12u);
  for (std::size_t pass = 0; pass < 2; ++pass) {
    // Pass 0 takes starts 0 to 5 and pass 1 takes 6 to 11. Sorted, each must be the full list, so
    // a repeat or an omission within a pass fails.
    std::vector<std::string> tracks(order.begin() + static_cast<long>(pass * 6),
                                    order.begin() + static_cast<long>(pass * 6 + 6));
    std::sort(tracks.begin(), tracks.end());
    EXPECT_EQ(tracks,
              (std::vector<std::string>{"Game1", "Game2", "Game3", "Game4", "Game5", "Game6"}));
  }
  // The second pass is a new order (seeded), not the first one again.
  EXPECT_NE(std::vector<std::string>(order.begin(), order.begin() + 6),
            std::vector<std::string>(order.begin() + 6, order.begin() + 12));
  // One track at a time.
  EXPECT_LE(PlayingCount(), 1);
}

TEST_F(AudioManagerTest, EachSceneKeepsItsPlaceInItsListAcrossSceneChanges) {
  Start();
  Enter("Menu");
  Seconds(0.5);
  const std::string firstMenuTrack = Audio().PlayingTrackName();
  // No loader takes part here, so the menu track is stopped by hand before the game scene takes
  // over.
  Audio().sounds[static_cast<std::size_t>(Audio().menuBGM[0])].source->Stop();
  Enter("Game");
  Seconds(0.5);
  EXPECT_EQ(Audio().currentGameBGMIndex, 0);
  // The two positions are separate: starting a game track leaves the menu's at 0.
  EXPECT_EQ(Audio().currentMenuBGMIndex, 0);
  EXPECT_EQ(Audio().PlayingTrackName().rfind("Game", 0), 0u);
}

TEST(ShuffleArray, GivesEveryOrderOfAPermutationAndRepeatsWithItsSeed) {
  std::map<std::vector<int>, int> seen;
  Util::SeedShuffle(42);
  // Three numbers have 3! = 6 orders, so 600 shuffles give about 100 of each; the bound of 60
  // catches a clear bias. With the seed fixed the counts don't vary between runs.
  for (int i = 0; i < 600; ++i) {
    std::vector<int> numbers{6, 7, 8};
    Util::ShuffleArray(numbers);
    ++seen[numbers];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_GT(count, 60) << order[0] << order[1] << order[2];

  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<int> b = a;
  Util::SeedShuffle(5);
  Util::ShuffleArray(a);
  Util::SeedShuffle(5);
  Util::ShuffleArray(b);
  EXPECT_EQ(a, b);
  // Sorting back to 1 to 9 shows that the shuffle neither lost nor doubled a number.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  std::vector<int> empty;
  Util::ShuffleArray(empty);
  EXPECT_TRUE(empty.empty());
}

TEST_F(AudioManagerTest, MutingBeforeAnyTrackStopsNothingAndKeepsEveryTrackOff) {
  Start();
  Enter("Menu");
  Audio().MuteSounds(true);  // the first check has not come yet
  EXPECT_TRUE(Audio().muted);
  EXPECT_EQ(preferences->GetInt("muted", -1), 1);
  // Long enough for several checks, each of which has to leave the position at -1 while muted.
  Seconds(3.0);
  EXPECT_EQ(PlayingCount(), 0);
  EXPECT_EQ(Audio().currentMenuBGMIndex, -1);

  Audio().MuteSounds(false);
  EXPECT_EQ(preferences->GetInt("muted", -1), 0);
  EXPECT_EQ(PlayingCount(), 0);  // the check starts it, not the unmute
  Seconds(0.5);
  EXPECT_TRUE(Audio().IsPlayingBGM());

  // The choice is on disk: a new run reads it back.
  Audio().MuteSounds(true);
  // A second object on the same file. No save is called here, so the value must have reached the
  // file by the time MuteSounds returned.
  Preferences reread(dir.path() / "preferences.txt");
  reread.Load();
  EXPECT_EQ(reread.GetInt("muted", 0), 1);
}

TEST_F(AudioManagerTest, MutingStopsTheCurrentTrackButNotTheEffects) {
  Start();
  Enter("Game");
  Seconds(0.5);
  ASSERT_TRUE(Audio().IsPlayingBGM());
  Audio().MuteSounds(true);
  EXPECT_FALSE(Audio().IsPlayingBGM());
  Audio().Play("Boom");
  EXPECT_TRUE(Playing("Boom"));
  // "Boom" lasts 0.5 s, so after 2 s a count of 0 shows both that it ended and that no check
  // restarted the music.
  Seconds(2.0);
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioManagerTest, AStoredMuteKeepsBothScenesSilent) {
  // Set before Start, as the manager takes its mute state over when it starts.
  preferences->SetInt("muted", 1);
  Start();
  EXPECT_TRUE(Audio().muted);
  Enter("Menu");
  Seconds(1.0);
  Enter("Game");
  Seconds(1.0);
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioManagerTest, PlayFindsTheFirstSoundOfTheNameAndWarnsOfAnUnknownOne) {
  std::vector<Sound> table = Table();
  table.push_back({"Click", Clip(5.0)});  // a second "Click": never the one played
  Start(table);
  Audio().Play("Click");
  // The table has 11 rows, 0 to 10, so the added "Click" is row 11 and the original is row 9.
  EXPECT_TRUE(Audio().sounds[9].source->isPlaying());
  EXPECT_FALSE(Audio().sounds[11].source->isPlaying());
  Audio().Play("Whistle");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Sound: Whistle not found!"), logged.end());
  // The static form gets just the scene manager and has to find the AudioManager through it.
  AudioManager::PlayEffect(harness.engine().scenes(), "Boom");
  EXPECT_TRUE(Playing("Boom"));
}

TEST_F(AudioManagerTest, ListsThatDoNotFitTheTableKeepOnlyTheSoundsItHas) {
  std::vector<Sound> table = Table();
  // Rows 0 to 6 remain, so of the menu list {6, 7, 8} the entries 7 and 8 are dropped.
  table.resize(7);  // six game tracks and one menu track
  Start(table);
  EXPECT_EQ(Audio().gameBGM, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Audio().menuBGM, (std::vector<int>{6}));
  EXPECT_FALSE(logged.empty());
  Enter("Menu");
  // Nine seconds outlast two plays of a 3 s track, so the list of one must have come round to
  // itself.
  Seconds(kTrackSeconds * 3);
  EXPECT_EQ(Audio().PlayingTrackName(), "Menu1");
}

TEST_F(AudioManagerTest, AnEmptyListPlaysNothingAndAScenesUnstartedTrackIsNone) {
  Start(Table(), {}, {6, 7, 8});
  Enter("Game");
  Seconds(1.0);
  EXPECT_EQ(PlayingCount(), 0);
  EXPECT_EQ(Audio().currentGameBGMIndex, -1);
  // Three different reasons for null: an empty list, a list not yet started, and a scene without a
  // list.
  EXPECT_EQ(Audio().CurrentTrack("Game"), nullptr);
  EXPECT_EQ(Audio().CurrentTrack("Menu"), nullptr);
  EXPECT_EQ(Audio().CurrentTrack("Start"), nullptr);
  Audio().MuteSounds(true);  // nothing to stop
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioManagerTest, VolumesAreStoredPercentagesOfEachSoundsOwnVolume) {
  preferences->SetInt("musicVolume", 50);
  preferences->SetInt("effectsVolume", 250);  // out of range: clamped
  Start();
  EXPECT_EQ(Audio().musicVolume, 50);
  EXPECT_EQ(Audio().effectsVolume, 100);
  // A game track's own volume is 1, so 50 percent gives 0.5. The effects value 250 is cut to 100,
  // which leaves "Click" at its own 0.5.
  EXPECT_FLOAT_EQ(Audio().sounds[0].source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(Audio().sounds[9].source->volume(), 0.5f);  // "Click" at 0.5 of its own
  Audio().SetMusicVolume(20);
  Audio().SetEffectsVolume(-3);
  EXPECT_FLOAT_EQ(Audio().sounds[8].source->volume(), 0.2f);
  EXPECT_FLOAT_EQ(Audio().sounds[10].source->volume(), 0.0f);
  EXPECT_EQ(preferences->GetInt("musicVolume", -1), 20);
  // The clamped value is what gets stored: -3 was asked for and 0 is kept.
  EXPECT_EQ(preferences->GetInt("effectsVolume", -1), 0);
}

TEST_F(AudioManagerTest, WithoutStoredVolumesBothAreEighty) {
  Start();
  EXPECT_EQ(Audio().musicVolume, 80);
  EXPECT_EQ(Audio().effectsVolume, 80);
  EXPECT_FLOAT_EQ(Audio().sounds[0].source->volume(), 0.8f);
  // "Click" is 0.5 of its own, and 80 percent of that is 0.4.
  EXPECT_FLOAT_EQ(Audio().sounds[9].source->volume(), 0.4f);
}

TEST_F(AudioManagerTest, PausedMusicStartsNoTrack) {
  Start();
  Audio().pausedBGM = true;
  Enter("Menu");
  Seconds(1.0);
  EXPECT_EQ(PlayingCount(), 0);
  Audio().pausedBGM = false;
  Seconds(0.5);
  EXPECT_TRUE(Audio().IsPlayingBGM());
}

// The loader stops the track of the scene it leaves; a scene that has not started one (its
// position still -1) has nothing to stop, even while the music is paused.
TEST_F(AudioManagerTest, TheLoaderStopsOnlyATrackThatTheSceneLeftHasStarted) {
  Start();
  Enter("Game");
  SceneObject* loaderObject = harness.engine().scenes().GetSceneAt(0)->CreateObject("Loader");
  auto* loader = loaderObject->AddComponent<SceneLoadManager>();
  loader->audioManager = &Audio();
  // The loader goes by this name and not by the active scene, which is "Game" here; that lets the
  // test ask about a scene that was never entered.
  loader->currentScene = "Menu";
  Audio().pausedBGM = true;
  loader->StopAudioInCurrentScene();  // menu position -1: nothing, and no fault
  Audio().pausedBGM = false;
  Seconds(0.5);
  ASSERT_TRUE(Audio().IsPlayingBGM());
  loader->currentScene = "Game";
  loader->StopAudioInCurrentScene();
  EXPECT_EQ(PlayingCount(), 0);
}

TEST_F(AudioManagerTest, ATrackIsMadeAsItStartsAndTheEffectsInTheFrameAfterTheFirst) {
  std::map<std::string, int> made;
  Start(MadeWhenWanted(made));
  harness.Step();
  EXPECT_TRUE(made.empty());  // the first frame goes out without them
  harness.Step();
  EXPECT_EQ(made, (std::map<std::string, int>{{"Boom", 1}, {"Click", 1}}));
  Audio().Play("Boom");
  EXPECT_TRUE(Playing("Boom"));

  Enter("Game");
  Seconds(0.5);
  const std::string track = Audio().PlayingTrackName();
  ASSERT_EQ(track.rfind("Game", 0), 0u);
  // Two effects and the one track that started; the other eight tracks stay unmade. The size is
  // checked before made[track], because operator[] would add a missing name.
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made[track], 1);
  // Its source plays the clip it was made with.
  const Sound* current = Audio().CurrentTrack("Game");
  ASSERT_NE(current, nullptr);
  ASSERT_TRUE(current->source->clip());
  // Compares pointers: the source has to hold the very clip the sound keeps, not an equal copy.
  EXPECT_EQ(current->source->clip(), current->clip);
  EXPECT_DOUBLE_EQ(current->clip->LengthSeconds(), kTrackSeconds);
  for (const auto& [name, times] : made) EXPECT_EQ(times, 1) << name;
}

TEST_F(AudioManagerTest, AnEffectPlayedBeforeTheOthersAreMadeIsMadeAtOnce) {
  std::map<std::string, int> made;
  Start(MadeWhenWanted(made));
  Audio().Play("Boom");
  EXPECT_TRUE(Playing("Boom"));
  EXPECT_EQ(made, (std::map<std::string, int>{{"Boom", 1}}));
  harness.Step(2);
  EXPECT_EQ(made, (std::map<std::string, int>{{"Boom", 1}, {"Click", 1}}));
  // "Boom" runs for 30 frames, so two frames later it is silent only if something cut it off.
  EXPECT_TRUE(Playing("Boom"));  // making the others left it playing
}

TEST_F(AudioManagerTest, AMutedStartMakesNoTrackUntilTheMusicIsOn) {
  preferences->SetInt("muted", 1);
  std::map<std::string, int> made;
  Start(MadeWhenWanted(made));
  Enter("Menu");
  Seconds(1.0);
  Enter("Game");
  Seconds(1.0);
  // Muting holds back the tracks but not the effects, which are made as usual.
  EXPECT_EQ(made, (std::map<std::string, int>{{"Boom", 1}, {"Click", 1}}));
  Audio().MuteSounds(false);
  Seconds(0.5);
  ASSERT_TRUE(Audio().IsPlayingBGM());
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made[Audio().PlayingTrackName()], 1);
}

// Making a track draws nothing from the shuffle: the seeded order is the one of a table made
// up front.
TEST_F(AudioManagerTest, TracksMadeWhenWantedPlayInTheSeededOrder) {
  std::vector<int> order{0, 1, 2, 3, 4, 5};
  // Shuffles the same starting list with the same seed as the manager will. This matches only
  // while the game list's shuffle is the first to draw after seeding.
  Util::SeedShuffle(7);
  Util::ShuffleArray(order);
  std::vector<std::string> expected;
  for (int index : order) expected.push_back("Game" + std::to_string(index + 1));

  // The shuffle above used up draws, so the seed is set again before the manager starts.
  Util::SeedShuffle(7);
  std::map<std::string, int> made;
  Start(MadeWhenWanted(made));
  Enter("Game");
  std::vector<std::string> played;
  std::string previous;
  // 6.5 tracks of 180 frames are 1170 frames: six full tracks, and half a track for the silences
  // between them.
  for (int frame = 0; frame < static_cast<int>(60 * kTrackSeconds * 6.5); ++frame) {
    harness.Step();
    const std::string now = Audio().PlayingTrackName();
    if (!now.empty() && now != previous) played.push_back(now);
    previous = now;
  }
  ASSERT_GE(played.size(), 6u);
  // Drops a seventh start, which would belong to the next pass.
  played.resize(6);
  EXPECT_EQ(played, expected);
}

}  // namespace
}  // namespace vantrel
