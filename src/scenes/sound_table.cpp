#include "scenes/sound_table.h"

#include "platform/media/midi_file.h"
#include "platform/media/tone_synth.h"
#include "scenes/sound_effects.h"
#include "scenes/soundtrack.h"

namespace vantrel {
namespace {

// Several effects can overlap each other and the music: about -6 dB keeps the mix off full
// scale.
constexpr float kEffectVolume = 0.5f;

Sound Track(const TrackPlan& plan) {
  Sound track{plan.name, nullptr, 1.0f, false, nullptr};
  track.make = [plan] {
    const MidiSheet sheet = ComposeTrack(plan);
    AudioClip clip;
    clip.midi = WriteMidiFile(sheet);
    clip.midiSeconds = sheet.Seconds();
    return clip;
  };
  return track;
}

Sound Effect(const SoundEffect& effect) {
  Sound sound{effect.name, nullptr, kEffectVolume, false, nullptr};
  // The plans live as long as the program.
  sound.make = [&effect] { return SynthesiseTones(effect.tones); };
  return sound;
}

}  // namespace

std::vector<Sound> MakeSoundTable() {
  std::vector<Sound> table;
  for (const TrackPlan& plan : GameTrackPlans()) table.push_back(Track(plan));
  for (const TrackPlan& plan : MenuTrackPlans()) table.push_back(Track(plan));
  for (const SoundEffect& effect : SoundEffects()) table.push_back(Effect(effect));
  return table;
}

}  // namespace vantrel
