#pragma once

#include <memory>

#include "modes/end_game_btn.h"
#include "platform/engine/script.h"
#include "platform/routines/tween.h"

namespace vantrel {

class AnalyticsClient;
class AudioManager;
class TextLabel;
struct FontMaterial;

// The look of a music toggle in each state.
struct SoundToggleLooks {
  const char* onText;
  const char* mutedText;
  float onWidth;
  float mutedWidth;
};

// A button that mutes and unmutes the music. Its first frame shows the manager's state; a
// click toggles the real state (whatever the button shows) and widens or narrows it. Two
// such buttons do not update each other's looks. The object carries an Image and a
// UiRect.
class SoundToggleBtn : public Script {
 public:
  static constexpr double kWidenDuration = 0.2;

  ButtonPicture burgundyBorderPref;  // while muted
  ButtonPicture blueBorderPref;      // while the music is on
  std::shared_ptr<FontMaterial> blue;
  std::shared_ptr<FontMaterial> red;
  TweenHandle widener;
  // Found by the tag "AudioManager" when the button is created.
  AudioManager* AudioManagerScript = nullptr;
  AnalyticsClient* analytics = nullptr;

  void OnCreate() override;
  void OnFirstFrame() override;

 protected:
  explicit SoundToggleBtn(SoundToggleLooks looks) : looks_(looks) {}
  void Toggle();
  virtual TextLabel* label() const = 0;

 private:
  void Show(bool mutedLook);
  SoundToggleLooks looks_;
};

// The HUD's toggle in the game.
class MuteBtn : public SoundToggleBtn {
 public:
  static constexpr SoundToggleLooks kLooks{"Mute", "Unmute", 250.0f, 335.0f};
  TextLabel* muteTxt = nullptr;

  MuteBtn() : SoundToggleBtn(kLooks) {}
  void MuteBtnAction() { Toggle(); }

 protected:
  TextLabel* label() const override { return muteTxt; }
};

// The toggle of the main menu's settings.
class SoundBtn : public SoundToggleBtn {
 public:
  static constexpr SoundToggleLooks kLooks{"ON", "OFF", 200.0f, 250.0f};
  TextLabel* soundTxt = nullptr;

  SoundBtn() : SoundToggleBtn(kLooks) {}
  void SoundBtnAction() { Toggle(); }

 protected:
  TextLabel* label() const override { return soundTxt; }
};

}  // namespace vantrel
