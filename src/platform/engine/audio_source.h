#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/media/audio_backend.h"

namespace vantrel {

// A sound source on an object, feeding the engine's one mixer group. It is silent once its
// object is destroyed.
class AudioSource : public Behaviour {
 public:
  explicit AudioSource(AudioBackend& audio);
  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetVolume(float volume);
  float volume() const { return volume_; }

  void Play();
  void Stop();
  bool isPlaying() const;

 private:
  AudioBackend& audio_;
  AudioSourceId id_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
};

}  // namespace vantrel
