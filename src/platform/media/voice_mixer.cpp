/*
 * Keeps one voice per source id and adds the playing ones to a 16-bit stream. The control calls
 * change the voice table under the mutex; MixInto holds that same mutex for its whole run and cuts
 * the stream into blocks for MixBlock, which counts on the lock being held. Each block is summed
 * in 32 bits in sum_ and narrowed once, after the last voice.
 */
#include "platform/media/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel {

namespace {

constexpr std::size_t kBlockSamples = 4096;

}  // namespace

VoiceMixer::VoiceMixer(int channels) : channels_(std::max(channels, 1)), sum_(kBlockSamples) {}

void VoiceMixer::Start(AudioSourceId id, Samples samples, bool loop) {
  const std::lock_guard lock(mutex_);
  Voice& voice = voices_[id];
  voice.samples = std::move(samples);
  voice.position = 0;
  voice.loop = loop;
  // Null or empty samples never count as playing, so MixBlock can dereference them and a loop
  // always has something to advance through.
  voice.playing = voice.samples != nullptr && !voice.samples->empty();
}

void VoiceMixer::Stop(AudioSourceId id) {
  const std::lock_guard lock(mutex_);
  const auto found = voices_.find(id);
  if (found == voices_.end()) return;
  // The entry itself stays, since it carries the gain for the next Start.
  found->second.playing = false;
  found->second.samples.reset();
}

void VoiceMixer::SetGain(AudioSourceId id, float gain) {
  const std::lock_guard lock(mutex_);
  // Fixed point: 0.5 becomes 32768, so a sample of 1000 mixes as 500. The cap at 1.0 keeps the
  // product in 32 bits: -32768 * 65536 is exactly the lowest int32.
  voices_[id].gain =
      static_cast<std::int32_t>(std::lround(std::clamp(gain, 0.0f, 1.0f) * 65536.0f));
}

void VoiceMixer::Remove(AudioSourceId id) {
  const std::lock_guard lock(mutex_);
  voices_.erase(id);
}

bool VoiceMixer::IsPlaying(AudioSourceId id) const {
  const std::lock_guard lock(mutex_);
  const auto found = voices_.find(id);
  return found != voices_.end() && found->second.playing;
}

bool VoiceMixer::AnyPlaying() const {
  const std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(),
                     [](const auto& entry) { return entry.second.playing; });
}

void VoiceMixer::MixInto(std::int16_t* stream, int frames) {
  const std::lock_guard lock(mutex_);
  // With no voice the mix would give back the stream as it is (its samples are in range
  // already): skip the passes that would copy it out and clamp it back, under the music.
  if (std::none_of(voices_.begin(), voices_.end(),
                   [](const auto& entry) { return entry.second.playing; })) {
    return;
  }
  // Blocks hold whole frames: six channels give 4096 - 4 = 4092 samples.
  const std::size_t blockSamples =
      kBlockSamples - kBlockSamples % static_cast<std::size_t>(channels_);
  std::size_t left =
      static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(channels_);
  while (left > 0) {
    const std::size_t count = std::min(left, blockSamples);
    MixBlock(stream, count);
    stream += count;
    left -= count;
  }
}

void VoiceMixer::MixBlock(std::int16_t* stream, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) sum_[i] = stream[i];
  for (auto& [id, voice] : voices_) {
    if (!voice.playing) continue;
    const std::vector<std::int16_t>& samples = *voice.samples;
    std::size_t i = 0;
    while (i < count) {
      if (voice.position >= samples.size()) {
        if (!voice.loop) {
          voice.playing = false;
          break;
        }
        voice.position = 0;
      }
      // The run stops at the block's or the clip's end, whichever is nearer; a looping clip of
      // 1000 samples at position 900 gives 100, then wraps.
      const std::size_t run = std::min(count - i, samples.size() - voice.position);
      for (std::size_t k = 0; k < run; ++k) {
        // Arithmetic shift: a negative sample scales like a positive one.
        sum_[i + k] += (static_cast<std::int32_t>(samples[voice.position + k]) * voice.gain) >> 16;
      }
      i += run;
      voice.position += run;
    }
    // A clip that ends exactly with the block is over now, not one block later.
    if (!voice.loop && voice.position >= samples.size()) voice.playing = false;
  }
  constexpr std::int32_t kLow = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t kHigh = std::numeric_limits<std::int16_t>::max();
  // Clamping waits for the full sum, so 30000 + 10000 - 15000 still comes out as 25000.
  for (std::size_t i = 0; i < count; ++i) {
    stream[i] = static_cast<std::int16_t>(std::clamp(sum_[i], kLow, kHigh));
  }
}

}  // namespace vantrel
