/*
 * Builds a start scene holding the audio manager, then a MuteBtn and a SoundBtn on canvases of
 * their own, and checks what the two show, how wide they are and what they report. A test stores
 * its preferences first if it needs them, calls Start, presses a toggle by calling its action and
 * steps the harness so that the width tween can run. Both toggles act on the mute state of the one
 * AudioManager, but each keeps its own look, and several tests pin down where look and state part.
 */
#include "shell/sound_toggle_btn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/audio_manager.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "temp_data_dir.h"

namespace vantrel {
namespace {

constexpr Color kBlue{30, 90, 200, 255};
constexpr Color kBurgundy{128, 0, 32, 255};

// The manager in the start scene and one toggle of each kind on a canvas.
class SoundToggleTest : public ::testing::Test {
 protected:
  // Made before Start, so that a test can store a value first; the Start scene then hands the
  // manager a raw pointer to it.
  void SetUp() override {
    preferences = std::make_unique<Preferences>(dir.path() / "preferences.txt");
  }

  template <class Toggle>
  static Toggle* Make(SceneObject& canvas, const std::string& name, AnalyticsClient* analytics) {
    SceneObject* object = canvas.CreateChild(name);
    object->AddComponent<UiRect>()->size = {100.0f, 110.0f};
    object->AddComponent<Image>();
    auto* toggle = object->AddComponent<Toggle>();
    auto* label = object->CreateChild(name + "Txt")->AddComponent<TextLabel>();
    // The label's field is named differently in each kind, so the choice is made at compile time
    // and only the matching line is instantiated.
    if constexpr (std::is_same_v<Toggle, MuteBtn>) {
      toggle->muteTxt = label;
    } else {
      toggle->soundTxt = label;
    }
    // Two separate materials, so comparing pointers tells which of them a label wears.
    toggle->blue = std::make_shared<FontMaterial>();
    toggle->red = std::make_shared<FontMaterial>();
    toggle->blueBorderPref.color = kBlue;
    toggle->burgundyBorderPref.color = kBurgundy;
    toggle->analytics = analytics;
    return toggle;
  }

  // The menu's toggle is made only when `withSoundBtn`; a later scene can add it.
  void Start(bool withSoundBtn = true) {
    // The builders run when their scene is loaded, so `sound` stays null until Menu is, either
    // from the list below or by a later LoadSceneNow.
    harness.Register("Start", [this](Scene& scene) {
      SceneObject* object = scene.CreateObject("AudioManager");
      object->SetTag("AudioManager");
      object->AddComponent<AudioManager>()->preferences = preferences.get();
    });
    harness.Register("Game", [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      mute = Make<MuteBtn>(*canvas, "MuteBtn", &analytics);
    });
    harness.Register("Menu", [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("MenuCanvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      sound = Make<SoundBtn>(*canvas, "SoundBtn", &analytics);
    });
    ASSERT_TRUE(harness.Start(withSoundBtn ? std::vector<std::string>{"Start", "Game", "Menu"}
                                           : std::vector<std::string>{"Start", "Game"}));
    harness.Step();
  }

  static float Width(const SoundToggleBtn& toggle) {
    return toggle.sceneObject().GetComponent<UiRect>()->rect().width;
  }
  static Color Look(const SoundToggleBtn& toggle) {
    return toggle.sceneObject().GetComponent<Image>()->color;
  }
  AudioManager& Audio() const {
    return *harness.engine().scenes().FindWithTag("AudioManager")->GetComponent<AudioManager>();
  }

  // Members are destroyed in reverse order: the harness goes before the preferences and the
  // analytics that its components point to.
  testing::TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
  mutable Harness harness;
  MuteBtn* mute = nullptr;
  SoundBtn* sound = nullptr;
};

TEST_F(SoundToggleTest, FirstFramesShowTheMusicOnWithTheirWidths) {
  Start();
  EXPECT_EQ(mute->muteTxt->text, "Mute");
  EXPECT_EQ(sound->soundTxt->text, "ON");
  // Make gave both a width of 100, so 250 and 200 come from the toggles themselves, and they are
  // in place after a single frame, not tweened.
  EXPECT_FLOAT_EQ(Width(*mute), 250.0f);
  EXPECT_FLOAT_EQ(Width(*sound), 200.0f);
  EXPECT_EQ(Look(*mute), kBlue);
  EXPECT_EQ(mute->muteTxt->fontSharedMaterial(), mute->blue);
}

TEST_F(SoundToggleTest, AStoredMuteShowsOnBothFirstFrames) {
  preferences->SetInt("muted", 1);
  Start();
  EXPECT_EQ(mute->muteTxt->text, "Unmute");
  EXPECT_EQ(sound->soundTxt->text, "OFF");
  EXPECT_FLOAT_EQ(Width(*mute), 335.0f);
  EXPECT_FLOAT_EQ(Width(*sound), 250.0f);
  EXPECT_EQ(Look(*sound), kBurgundy);
  EXPECT_EQ(sound->soundTxt->fontSharedMaterial(), sound->red);
}

TEST_F(SoundToggleTest, AClickMutesWidensOverAFifthOfASecondAndReports) {
  Start();
  mute->MuteBtnAction();
  EXPECT_TRUE(Audio().muted);
  EXPECT_EQ(preferences->GetInt("muted", 0), 1);
  EXPECT_EQ(mute->muteTxt->text, "Unmute");
  EXPECT_EQ(Look(*mute), kBurgundy);
  // State, label and colour have changed without a step; only the width takes time. At 60 steps a
  // second a fifth of a second is 12 steps: after 6 the width lies between 250 and 335, and 12
  // more carry it past the tween's end.
  harness.Step(6);
  EXPECT_GT(Width(*mute), 250.0f);
  EXPECT_LT(Width(*mute), 335.0f);
  harness.Step(12);
  EXPECT_FLOAT_EQ(Width(*mute), 335.0f);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0], AnalyticsEvent{DesignEvent{"Button:Sound:Mute"}});

  sound->SoundBtnAction();  // its look still says ON; the real state is muted
  EXPECT_FALSE(Audio().muted);
  EXPECT_EQ(sound->soundTxt->text, "ON");
  EXPECT_EQ(analytics.events.back(), AnalyticsEvent{DesignEvent{"Button:Sound:Unmute"}});
}

TEST_F(SoundToggleTest, TheButtonsDoNotUpdateEachOther) {
  // Leaves Menu out, so the SoundBtn has its first frame only after the click.
  Start(false);
  mute->MuteBtnAction();
  harness.Step(20);
  // A button made after the toggle shows the new state on its first frame...
  ASSERT_NE(harness.engine().scenes().LoadSceneNow("Menu"), nullptr);
  harness.Step();
  EXPECT_EQ(sound->soundTxt->text, "OFF");
  // ...while one that has had its first frame keeps its look until it is clicked.
  sound->SoundBtnAction();
  EXPECT_EQ(mute->muteTxt->text, "Unmute");
  EXPECT_FALSE(Audio().muted);
}

TEST_F(SoundToggleTest, ASecondQuickClickRestartsFromItsFixedStartWidth) {
  Start();
  // Three steps are about a quarter of the tween, so the width is still on its way to 335 when the
  // second click comes. That click starts from 335, not from where the width stands: one step
  // later it is above 300, and 15 more bring it to 250.
  mute->MuteBtnAction();
  harness.Step(3);
  mute->MuteBtnAction();
  harness.Step();
  // The unmute tween starts at the muted width: the width jumps up and comes down.
  EXPECT_GT(Width(*mute), 300.0f);
  harness.Step(15);
  EXPECT_FLOAT_EQ(Width(*mute), 250.0f);
  EXPECT_FALSE(Audio().muted);
}

}  // namespace
}  // namespace vantrel
