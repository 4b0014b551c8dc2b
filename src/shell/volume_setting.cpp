/*
 * Shows one of the audio manager's two volumes, chosen by kind, and changes it in steps, with the
 * manager holding the only copy of the value.
 */
#include "shell/volume_setting.h"

#include <string>

#include "board/audio_manager.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void VolumeSetting::OnCreate() {
  if (SceneObject* holder = FindWithTag("AudioManager")) {
    AudioManagerScript = holder->GetComponent<AudioManager>();
  }
}

void VolumeSetting::OnFirstFrame() { Show(); }

void VolumeSetting::Change(int delta) {
  if (AudioManagerScript == nullptr) return;
  if (kind == Kind::Music) {
    AudioManagerScript->SetMusicVolume(AudioManagerScript->musicVolume + delta);
  } else {
    AudioManagerScript->SetEffectsVolume(AudioManagerScript->effectsVolume + delta);
  }
  // The label is read back from the manager instead of from the sum passed in, so it shows the
  // volume the manager holds after the call.
  Show();
}

void VolumeSetting::Show() {
  if (volumeTxt == nullptr) return;
  const bool music = kind == Kind::Music;
  // Without a manager the row shows the default volume, and its buttons do nothing.
  const int volume = AudioManagerScript == nullptr ? AudioManager::kDefaultVolume
                                                   : (music ? AudioManagerScript->musicVolume
                                                            : AudioManagerScript->effectsVolume);
  volumeTxt->text = std::string(music ? "Music: " : "Effects: ") + std::to_string(volume);
}

}  // namespace vantrel
