/*
 * Keeps one voice record per source and derives whether it still plays from the time of its start
 * and the clock that Advance sets.
 */
#include "platform/media/silent_audio.h"

namespace vantrel {

void SilentAudio::Advance(double gameTime) { now_ = gameTime; }

float SilentAudio::GetEffectiveVolume(AudioSourceId id) const {
  const auto found = voices_.find(id);
  return found == voices_.end() ? 0.0f : found->second.volume;
}

void SilentAudio::OnAdded(AudioSourceId id) { voices_[id] = Voice{}; }

void SilentAudio::OnRemoved(AudioSourceId id) { voices_.erase(id); }

void SilentAudio::Start(AudioSourceId id, const Source& source) {
  Voice& voice = voices_[id];
  voice.playing = true;
  voice.loop = source.loop;
  // The start is the time of the latest Advance, so a voice does not age between two of them.
  voice.start = now_;
  voice.length = source.clip->LengthSeconds();
}

void SilentAudio::Halt(AudioSourceId id) { voices_[id].playing = false; }

bool SilentAudio::Playing(AudioSourceId id) const {
  const auto found = voices_.find(id);
  if (found == voices_.end() || !found->second.playing) return false;
  const Voice& voice = found->second;
  // A clip of 3 seconds started at 10 still plays at 12.9 and is over at 13.
  return voice.loop || now_ - voice.start < voice.length;
}

void SilentAudio::ApplyVolume(AudioSourceId id, float effectiveVolume) {
  voices_[id].volume = effectiveVolume;
}

}  // namespace vantrel
