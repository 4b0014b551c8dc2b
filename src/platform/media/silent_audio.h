#pragma once

#include <unordered_map>

#include "platform/media/audio_backend.h"

namespace vantrel {

// Makes no sound but keeps time: a source plays for its clip's length in game time (for
// ever when looping), so code that waits for a track to end behaves as with a device.
class SilentAudio final : public AudioBackend {
 public:
  void Advance(double gameTime) override;
  float GetEffectiveVolume(AudioSourceId id) const;

 private:
  struct Voice {
    bool playing = false;
    bool loop = false;
    double start = 0.0;
    double length = 0.0;
    float volume = 0.0f;
  };

  void OnAdded(AudioSourceId id) override;
  void OnRemoved(AudioSourceId id) override;
  void Start(AudioSourceId id, const Source& source) override;
  void Halt(AudioSourceId id) override;
  bool Playing(AudioSourceId id) const override;
  void ApplyVolume(AudioSourceId id, float effectiveVolume) override;

  double now_ = 0.0;
  std::unordered_map<AudioSourceId, Voice> voices_;
};

}  // namespace vantrel
