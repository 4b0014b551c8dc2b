/*
 * Drives the game's real scenes frame by frame and judges the sound by polling which effects and
 * tracks are playing after a step. Effects are followed by comparing one frame's playing set with
 * the last one's, music by the audio manager's track name and index. Settings that must hold from
 * the start are written to the preferences before the game is opened. Most tests then wait for the
 * board to be idle before they press or drag.
 */
#include <set>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "board/audio_manager.h"
#include "board/effect_names.h"
#include "flow_fixture.h"
#include "platform/engine/audio_source.h"
#include "shell/sound_toggle_btn.h"

namespace vantrel::testing {
namespace {

// The game's music and effects through the real scenes.
class AudioFlowTest : public FlowTest {
 protected:
  // Looked up afresh at each call, so a test can go on using it after a scene change. A scene must
  // be open: neither lookup is checked for null.
  AudioManager& Audio() const {
    return *harness.engine().scenes().FindWithTag("AudioManager")->GetComponent<AudioManager>();
  }
  // The effects that began to play in each of the next frames, in order.
  std::vector<std::string> EffectsOver(int frames, const std::function<bool()>& stop = {}) {
    // Only these effects are reported, and ones that begin in the same frame come out in this
    // order.
    static const std::vector<std::string> effects = {kScoreSound,   kExplosionSound, kComboSound,
                                                     kRefusedSound, kCountdownSound, kButtonSound};
    std::vector<std::string> started;
    // Seeded with what plays at the call, so an effect already under way does not count as
    // started.
    std::set<std::string> before;
    for (const std::string& name : effects) {
      if (Playing(name)) before.insert(name);
    }
    // `stop` is asked before each step, so no frame runs if it holds already; left empty, all
    // `frames` run.
    for (int i = 0; i < frames && !(stop && stop()); ++i) {
      harness.Step();
      std::set<std::string> now;
      for (const std::string& name : effects) {
        if (!Playing(name)) continue;
        now.insert(name);
        // An effect counts again only after a frame in which it was silent; one restarted while
        // still playing is not seen.
        if (!before.contains(name)) started.push_back(name);
      }
      before = now;
    }
    return started;
  }
};

TEST_F(AudioFlowTest, TheGameOpensWithItsMusicAndRingsTheCountdownAsTheReadyPanelArrives) {
  Open(GameMode::TimeAttack);
  harness.Step(30);
  EXPECT_EQ(Audio().currentGameBGMIndex, 0);
  // A result of 0 means the name begins with "GameBGM".
  EXPECT_EQ(Audio().PlayingTrackName().rfind("GameBGM", 0), 0u);
  EXPECT_NE(
      StateDumpJson(harness.engine()).find("\"music\":\"" + Audio().PlayingTrackName() + "\""),
      std::string::npos);
  EXPECT_FALSE(Playing(kCountdownSound));
  ASSERT_TRUE(harness.StepUntil([this] { return Playing(kCountdownSound); }, 300));
  // The sound falls between two states: the panel's slide is over, but its `ready` flag is not yet
  // set.
  EXPECT_TRUE(Game()->ready->slideTween.IsComplete());
  EXPECT_FALSE(Game()->ready->ready);
}

TEST_F(AudioFlowTest, TheFirstFrameMakesNoSoundAndAMutedGameNoTrackWhileItsEffectsPlay) {
  preferences->SetInt("muted", 1);
  Open(GameMode::TimeAttack);
  ASSERT_EQ(harness.engine().frameCount(), 1u);
  for (const Sound& sound : Audio().sounds) EXPECT_FALSE(sound.clip) << sound.name;
  ASSERT_TRUE(harness.StepUntil([this] { return Playing(kCountdownSound); }, 300));
  harness.Step(600);
  for (std::size_t i = 0; i < Audio().sounds.size(); ++i) {
    const Sound& sound = Audio().sounds[i];
    // The first nine sounds are the tracks. The check below wants the opposite of `track`: no clip
    // for indices 0 to 8, a clip for each one after them.
    const bool track = i < 9;
    EXPECT_NE(static_cast<bool>(sound.clip), track) << sound.name;
  }
}

TEST_F(AudioFlowTest, AScoringMoveSoundsEachStepItsExplosionAndTheCombo) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  // Column 2 down by one cell: two steps, the second a combo.
  Drag(2, 3, true, -1.0f, 6);
  EXPECT_TRUE(Playing(kScoreSound));  // at the release
  // The score sound is playing before this call, so the expected list leaves it out.
  const std::vector<std::string> started = EffectsOver(600, [this] { return BoardWaits(); });
  EXPECT_EQ(started, (std::vector<std::string>{kExplosionSound, kComboSound, kExplosionSound}));
}

TEST_F(AudioFlowTest, ARefusedMoveSoundsAsItSlidesBack) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(false));
  Drag(3, 5, false, 1.0f, 6);
  EXPECT_TRUE(Playing(kRefusedSound));
  EXPECT_FALSE(Playing(kScoreSound));
}

TEST_F(AudioFlowTest, ButtonPressesSound) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  EXPECT_FALSE(Playing(kButtonSound));
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  EXPECT_TRUE(Playing(kButtonSound));
}

TEST_F(AudioFlowTest, TheMuteButtonStopsTheMusicAndTheChoiceIsKept) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(Audio().IsPlayingBGM());
  ASSERT_TRUE(harness.ClickButton("MuteBtn"));
  EXPECT_TRUE(Audio().muted);
  EXPECT_FALSE(Audio().IsPlayingBGM());
  EXPECT_EQ(preferences->GetInt("muted", 0), 1);
  EXPECT_EQ(harness.LabelText("MuteBtn"), "Unmute");
  EXPECT_NE(StateDumpJson(harness.engine()).find("\"music\":null"), std::string::npos);
  EXPECT_EQ(Events<DesignEvent>().back(), DesignEvent{"Button:Sound:Mute"});
  harness.Step(60);
  EXPECT_TRUE(Audio().PlayingTrackName().empty());
  harness.Step(15);
  // The wider button still takes the next press, and unmuting brings the next track.
  ASSERT_TRUE(harness.ClickButton("MuteBtn"));
  EXPECT_FALSE(Audio().muted);
  harness.Step(31);
  // Up from 0: unmuting moves on to another track and does not resume the stopped one.
  EXPECT_EQ(Audio().currentGameBGMIndex, 1);
  EXPECT_TRUE(Audio().IsPlayingBGM());
}

TEST_F(AudioFlowTest, ARestartStopsTheTrackAndTheNextGamePlaysTheNextOne) {
  Open(GameMode::LimitedTurns);
  harness.Step(30);
  const std::string first = Audio().PlayingTrackName();
  ASSERT_FALSE(first.empty());
  Loader().ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 120));
  EXPECT_TRUE(Audio().PlayingTrackName().empty());
  harness.Step(31);
  // The index carries on over the scene change; a fresh start would give 0 again.
  EXPECT_EQ(Audio().currentGameBGMIndex, 1);
  EXPECT_FALSE(Audio().PlayingTrackName().empty());
  EXPECT_NE(Audio().PlayingTrackName(), first);
}

TEST_F(AudioFlowTest, TheSettingsStepBothVolumesWithinTheirRangeAndKeepThem) {
  // Close to the top on purpose: a step of 10 from 95 would give 105, so the first press must stop
  // at 100 and the second must leave it there.
  preferences->SetInt("effectsVolume", 95);
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  const auto click = [this](const char* name) {
    // A failed assertion here leaves only the lambda, and the test runs on with the next click.
    ASSERT_TRUE(harness.ClickButton(name)) << name;
    // Long enough for the settings panel to have grown: a panel takes presses once shown.
    harness.Step(60);
  };
  click("MenuBtn");
  click("SettingsBtn");
  EXPECT_EQ(harness.LabelText("MusicVolumeTxt"), "Music: 80");
  EXPECT_EQ(harness.LabelText("EffectsVolumeTxt"), "Effects: 95");
  click("MusicVolumeDownBtn");
  click("EffectsVolumeUpBtn");
  click("EffectsVolumeUpBtn");
  EXPECT_EQ(harness.LabelText("MusicVolumeTxt"), "Music: 70");
  EXPECT_EQ(harness.LabelText("EffectsVolumeTxt"), "Effects: 100");
  EXPECT_EQ(Audio().musicVolume, 70);
  EXPECT_EQ(Audio().effectsVolume, 100);
  // A second object reads the file itself, so values held only in memory would not pass; a missing
  // key gives 0 and fails.
  Preferences reread(dir.path() / "preferences.txt");
  reread.Load();
  EXPECT_EQ(reread.GetInt("musicVolume", 0), 70);
  EXPECT_EQ(reread.GetInt("effectsVolume", 0), 100);
  // The playing track follows at once.
  const Sound* track = Audio().CurrentTrack("Game");
  ASSERT_NE(track, nullptr);
  // The setting runs to 100 and the source's volume to 1, so 70 becomes 0.7.
  EXPECT_FLOAT_EQ(track->source->volume(), 0.7f);
}

}  // namespace
}  // namespace vantrel::testing
