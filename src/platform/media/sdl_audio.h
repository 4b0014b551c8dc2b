#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/media/audio_backend.h"
#include "platform/media/midi_module.h"
#include "platform/media/midi_synth.h"
#include "platform/media/voice_mixer.h"

namespace vantrel {

// Sound on SDL2's own audio device: sampled clips are voices of our mixer. MIDI clips go to
// one music stream (a MIDI clip started on one source ends the one playing on another), and
// are heard through the synthesiser, which is loaded only when a track has to sound: a track
// whose volume is 0 keeps its time without it. A track that becomes audible while it runs
// starts from its beginning and is then given its whole length. Opened with OpenAudio.
class SdlAudio final : public AudioBackend {
 public:
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Advance(double gameTime) override;
  bool MusicFailed() const override { return synthFailed_ || !musicHeard_; }

 private:
  friend std::unique_ptr<AudioBackend> OpenAudio(MidiSynthLoader loadSynth);
  SdlAudio(std::uint32_t device, std::unique_ptr<VoiceMixer> voices, MidiSynthLoader loadSynth,
           std::string soundFont);

  void OnAdded(AudioSourceId id) override;
  void OnRemoved(AudioSourceId id) override;
  void Start(AudioSourceId id, const Source& source) override;
  void Halt(AudioSourceId id) override;
  bool Playing(AudioSourceId id) const override;
  void ApplyVolume(AudioSourceId id, float effectiveVolume) override;

  VoiceMixer::Samples SamplesFor(const std::shared_ptr<const AudioClip>& clip);
  void StartMusic(AudioSourceId id, const Source& source);
  void SoundMusic(float volume);
  bool SynthReady();
  void StartMusicClock();
  void HaltMusic();

  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    VoiceMixer::Samples samples;
  };

  // Our own device, mixing the voices; 0 once the synthesiser has taken the device over.
  std::uint32_t device_;
  std::unique_ptr<VoiceMixer> voices_;
  std::unordered_map<const AudioClip*, Converted> converted_;

  MidiSynthLoader loadSynth_;
  std::string soundFont_;
  std::unique_ptr<MidiSynth> synth_;
  // Loading is tried once: without a synthesiser the music is silent, with one warning.
  bool synthTried_ = false;
  bool synthFailed_ = false;
  // The last track given to the synthesiser sounds.
  bool musicHeard_ = true;
  // Each cause of silence is said once a run, however many tracks it spoils.
  void WarnOnce(const std::string& text);
  std::set<std::string> warned_;

  // The music stream: the source that owns it, its clip, whether the synthesiser plays it,
  // and when the clip's notes are over, in SDL ticks.
  AudioSourceId musicOwner_ = kNoAudioSource;
  std::shared_ptr<const AudioClip> musicClip_;
  bool musicLoops_ = false;
  bool musicSounding_ = false;
  std::uint64_t musicEndsAt_ = 0;
};

// The game's audio: SDL2's default device, else SDL's dummy driver, else (no audio at all) a
// SilentAudio, so every call stays valid. A machine without a sound card falls back without a
// word on the terminal. MIDI plays with the General MIDI soundfont of the system
// (FindSoundFont) through the synthesiser that `loadSynth` brings; without either, MIDI clips
// are silent but keep their length.
#ifdef __EMSCRIPTEN__
// The browser plays music of its own, pre-rendered: no synthesiser to load.
std::unique_ptr<AudioBackend> OpenAudio(MidiSynthLoader loadSynth = nullptr);
#else
std::unique_ptr<AudioBackend> OpenAudio(MidiSynthLoader loadSynth = InstalledMidiModule());
#endif

// The first General MIDI soundfont among the usual places, or empty.
std::string FindSoundFont();

}  // namespace vantrel
