/*
 * Ties each object to one backend source from construction to destruction, so the backend must
 * outlive it. Settings are kept locally and forwarded; playback state is asked of the backend.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>

namespace vantrel {

AudioSource::AudioSource(AudioBackend& audio) : audio_(audio), id_(audio.AddSource()) {}

AudioSource::~AudioSource() { audio_.RemoveSource(id_); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  audio_.SetClip(id_, clip_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  audio_.SetLoop(id_, loop);
}

void AudioSource::SetVolume(float volume) {
  // The clamped value is both kept and sent: 1.5 becomes 1.
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  audio_.SetVolume(id_, volume_);
}

void AudioSource::Play() { audio_.Play(id_); }

void AudioSource::Stop() { audio_.Stop(id_); }

bool AudioSource::isPlaying() const { return audio_.IsPlaying(id_); }

}  // namespace vantrel
