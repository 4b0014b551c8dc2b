/*
 * Keeps the settings of each source and of the group, and drives a backend through its virtual
 * hooks. Calls with an unknown id stop here, before they reach a hook. Any change to a source's
 * volume, the group volume or the mute switch is turned into an effective volume and pushed
 * through ApplyVolume.
 */
#include "platform/media/audio_backend.h"

#include <algorithm>

namespace vantrel {

AudioSourceId AudioBackend::AddSource() {
  const AudioSourceId id = nextId_++;
  sources_[id] = Source{};
  // OnAdded comes before ApplyVolume, so the backend has heard of the id when its first volume
  // arrives.
  OnAdded(id);
  ApplyVolume(id, EffectiveVolume(sources_[id]));
  return id;
}

void AudioBackend::RemoveSource(AudioSourceId id) {
  if (sources_.erase(id) == 0) return;
  // The entry is already gone at this point, so Halt and OnRemoved have only the id to work with.
  Halt(id);
  OnRemoved(id);
}

void AudioBackend::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
  const auto found = sources_.find(id);
  if (found == sources_.end()) return;
  // Halts while the entry still holds the old clip, which may be freed by the assignment below.
  Halt(id);
  found->second.clip = std::move(clip);
}

void AudioBackend::SetLoop(AudioSourceId id, bool loop) {
  const auto found = sources_.find(id);
  if (found != sources_.end()) found->second.loop = loop;
}

void AudioBackend::SetVolume(AudioSourceId id, float volume) {
  const auto found = sources_.find(id);
  if (found == sources_.end()) return;
  found->second.volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(id, EffectiveVolume(found->second));
}

void AudioBackend::Play(AudioSourceId id) {
  const auto found = sources_.find(id);
  if (found == sources_.end() || !found->second.clip ||
      found->second.clip->LengthSeconds() <= 0.0) {
    return;
  }
  Halt(id);
  Start(id, found->second);
}

void AudioBackend::Stop(AudioSourceId id) {
  if (sources_.contains(id)) Halt(id);
}

bool AudioBackend::IsPlaying(AudioSourceId id) const {
  return sources_.contains(id) && Playing(id);
}

void AudioBackend::SetGroupVolume(float volume) {
  groupVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [id, source] : sources_) ApplyVolume(id, EffectiveVolume(source));
}

float AudioBackend::GetGroupVolume() const { return groupVolume_; }

void AudioBackend::SetGroupMuted(bool muted) {
  groupMuted_ = muted;
  for (const auto& [id, source] : sources_) ApplyVolume(id, EffectiveVolume(source));
}

bool AudioBackend::IsGroupMuted() const { return groupMuted_; }

float AudioBackend::EffectiveVolume(const Source& source) const {
  // A source at 0.5 in a group at 0.8 plays at 0.4. Muting gives 0 but leaves both settings alone,
  // so unmuting returns to 0.4.
  return groupMuted_ ? 0.0f : source.volume * groupVolume_;
}

}  // namespace vantrel
