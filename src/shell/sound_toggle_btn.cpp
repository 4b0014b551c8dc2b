/*
 * Keeps a sound button's picture, text and width in step with the mute state of the audio manager.
 * OnCreate finds the manager, OnFirstFrame shows its state at full width, and Toggle flips the
 * state, redraws the button and lets a tween carry the width over.
 */
#include "shell/sound_toggle_btn.h"

#include "board/audio_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/analytics_client.h"

namespace vantrel {

void SoundToggleBtn::OnCreate() {
  if (SceneObject* holder = FindWithTag("AudioManager")) {
    AudioManagerScript = holder->GetComponent<AudioManager>();
  }
}

void SoundToggleBtn::OnFirstFrame() {
  // Without a manager the button shows the look for sound that is on, and Toggle ignores clicks.
  const bool mutedNow = AudioManagerScript != nullptr && AudioManagerScript->muted;
  Show(mutedNow);
  if (auto* rect = sceneObject().GetComponent<UiRect>()) {
    rect->SetSizeWithCurrentAnchors(Axis::Horizontal,
                                    mutedNow ? looks_.mutedWidth : looks_.onWidth);
  }
}

void SoundToggleBtn::Show(bool mutedLook) {
  const ButtonPicture& picture = mutedLook ? burgundyBorderPref : blueBorderPref;
  if (auto* image = sceneObject().GetComponent<Image>()) {
    image->sprite = picture.sprite;
    image->color = picture.color;
  }
  if (TextLabel* text = label()) {
    text->text = mutedLook ? looks_.mutedText : looks_.onText;
    text->SetMaterial(mutedLook ? red : blue);
  }
}

void SoundToggleBtn::Toggle() {
  if (AudioManagerScript == nullptr) return;
  // An earlier widening may still run; two tweens would both set the width.
  widener.Kill();
  // Read before MuteSounds changes it: a muted manager gives unmute = true and so
  // MuteSounds(false).
  const bool unmute = AudioManagerScript->muted;
  AudioManagerScript->MuteSounds(!unmute);
  Show(!unmute);
  // The tween starts from the full width of the state being left, not from the width reached so
  // far. Unmuting a MuteBtn runs from 335 to 250.
  const float from = unmute ? looks_.mutedWidth : looks_.onWidth;
  const float to = unmute ? looks_.onWidth : looks_.mutedWidth;
  if (auto* rect = sceneObject().GetComponent<UiRect>()) {
    widener = engine().tweens().ToFloat(
        [from] { return from; },
        [rect](float width) { rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width); }, to,
        kWidenDuration, Ease::OutQuart);
    // The setter holds a bare pointer to the rect, so the tween is tied to the lifetime of the
    // object that owns it.
    widener.SetLink(sceneObject().lifetime());
  }
  if (analytics != nullptr) {
    analytics->Send(DesignEvent{unmute ? "Button:Sound:Unmute" : "Button:Sound:Mute"});
  }
}

}  // namespace vantrel
