#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/media/audio_clip.h"

namespace vantrel {

using AudioSourceId = std::uint32_t;
inline constexpr AudioSourceId kNoAudioSource = 0;

// Audio sources (a clip, a loop flag, a volume) all feeding one mixer group with a volume
// and a mute switch. This class keeps the settings; a backend makes the sound. Unknown
// source ids are ignored, so a source that was removed is safe to use.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  AudioSourceId AddSource();
  void RemoveSource(AudioSourceId id);

  void SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
  // Takes effect at the next Play, as a playing voice keeps the loop count it started with.
  void SetLoop(AudioSourceId id, bool loop);
  // 0..1, clamped.
  void SetVolume(AudioSourceId id, float volume);
  // Starts the clip from its beginning (restarts it if playing); without a clip nothing.
  void Play(AudioSourceId id);
  void Stop(AudioSourceId id);
  bool IsPlaying(AudioSourceId id) const;

  void SetGroupVolume(float volume);
  float GetGroupVolume() const;
  // Muting silences the group; the sources keep playing.
  void SetGroupMuted(bool muted);
  bool IsGroupMuted() const;

  // Game time in seconds, once a frame. Only a backend without a device needs it.
  virtual void Advance(double gameTime) = 0;
  // True once the music was to be heard and cannot be: its file is missing or damaged.
  // A backend that plays no sound on purpose (in tests) has no such fault.
  virtual bool MusicFailed() const { return false; }

 protected:
  struct Source {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
  };

  virtual void OnAdded(AudioSourceId id) = 0;
  virtual void OnRemoved(AudioSourceId id) = 0;
  virtual void Start(AudioSourceId id, const Source& source) = 0;
  virtual void Halt(AudioSourceId id) = 0;
  virtual bool Playing(AudioSourceId id) const = 0;
  virtual void ApplyVolume(AudioSourceId id, float effectiveVolume) = 0;

  float EffectiveVolume(const Source& source) const;

 private:
  std::unordered_map<AudioSourceId, Source> sources_;
  AudioSourceId nextId_ = 1;
  float groupVolume_ = 1.0f;
  bool groupMuted_ = false;
};

}  // namespace vantrel
