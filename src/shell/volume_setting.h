#pragma once

#include "platform/engine/script.h"

namespace vantrel {

class AudioManager;
class TextLabel;

// One volume row of a settings panel: a label with the volume and two buttons that lower and
// raise it by a step. The volume lives in the audio manager, which keeps it.
class VolumeSetting : public Script {
 public:
  enum class Kind { Music, Effects };
  static constexpr int kStep = 10;

  Kind kind = Kind::Music;
  TextLabel* volumeTxt = nullptr;
  // Found by the tag "AudioManager" when the row is created.
  AudioManager* AudioManagerScript = nullptr;

  void OnCreate() override;
  void OnFirstFrame() override;
  void VolumeDownBtnAction() { Change(-kStep); }
  void VolumeUpBtnAction() { Change(kStep); }

 private:
  void Change(int delta);
  void Show();
};

}  // namespace vantrel
