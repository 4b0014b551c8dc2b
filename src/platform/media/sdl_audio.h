#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/media/audio_backend.h"
#ifndef __EMSCRIPTEN__
#include "platform/media/music_stream.h"
#endif
#include "platform/media/voice_mixer.h"

namespace vantrel {

// Sound on SDL2's own audio device: sampled clips are voices of our mixer, and streamed
// tracks share one music stream (a track started on one source ends the one playing on
// another), decoded from their files as they play. A track whose volume is 0 keeps its time
// without opening its file; one that becomes audible while it runs starts from its beginning
// and is then given its whole length. The device is closed while nothing has sounded for a
// moment (its thread would otherwise wake the process some forty times a second), and opened
// again by the next sound. In a browser it is first opened by the first effect after the
// page's first press or key; effects before it are not heard. Opened with OpenAudio.
class SdlAudio final : public AudioBackend {
 public:
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Advance(double gameTime) override;
  bool MusicFailed() const override { return !musicHeard_; }
  // Whether the device is open now (it is closed while all is silent).
  bool IsDeviceOpen() const { return device_ != 0; }

 private:
  friend std::unique_ptr<AudioBackend> OpenAudio();
  SdlAudio();

  void OnAdded(AudioSourceId id) override;
  void OnRemoved(AudioSourceId id) override;
  void Start(AudioSourceId id, const Source& source) override;
  void Halt(AudioSourceId id) override;
  bool Playing(AudioSourceId id) const override;
  void ApplyVolume(AudioSourceId id, float effectiveVolume) override;

  static void MixDevice(void* self, std::uint8_t* stream, int bytes);
  bool OpenDevice();
  // Opens the device for a sound about to be heard; false (said once) when it cannot.
  bool DeviceForSound();
  bool Audible() const;

  VoiceMixer::Samples SamplesFor(const std::shared_ptr<const AudioClip>& clip);
  void StartMusic(AudioSourceId id, const Source& source);
  void SoundMusic(float volume);
  void SetMusicVolume(float volume);
  void StartMusicClock();
  void HaltMusic();

  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    VoiceMixer::Samples samples;
  };

  // 0 while closed.
  std::uint32_t device_ = 0;
  // When something was last heard, in SDL ticks.
  std::uint64_t lastHeardAt_ = 0;
  std::unique_ptr<VoiceMixer> voices_;
  std::unordered_map<const AudioClip*, Converted> converted_;

  // The last track to be heard sounds.
  bool musicHeard_ = true;
  // Each cause of silence is said once a run, however many tracks it spoils.
  void WarnOnce(const std::string& text);
  std::set<std::string> warned_;

  // The music stream: the source that owns it, its clip, its file while it is heard (read by
  // the device's thread under the device's lock, as is its gain), and when the clip's notes
  // are over, in SDL ticks.
  AudioSourceId musicOwner_ = kNoAudioSource;
  std::shared_ptr<const AudioClip> musicClip_;
  bool musicLoops_ = false;
  // The file plays (heard, or quiet at volume 0).
  bool musicSounding_ = false;
#ifndef __EMSCRIPTEN__
  std::unique_ptr<MusicStream> music_;
#endif
  float musicGain_ = 0.0f;
#ifndef __EMSCRIPTEN__
  // Set by the device's thread when the file has no more to play.
  bool musicOver_ = false;
#endif
  std::uint64_t musicStartedAt_ = 0;
  std::uint64_t musicEndsAt_ = 0;
};

// The game's audio: SDL2's default device, else SDL's dummy driver, else (no audio at all) a
// SilentAudio, so every call stays valid. A machine without a sound card falls back without a
// word on the terminal.
std::unique_ptr<AudioBackend> OpenAudio();

}  // namespace vantrel
