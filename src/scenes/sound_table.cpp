#include "scenes/sound_table.h"

#include "platform/media/midi_file.h"
#include "scenes/sound_effects.h"
#include "scenes/soundtrack.h"

namespace vantrel {
namespace {

// Several effects can overlap each other and the music: about -6 dB keeps the mix off full
// scale.
constexpr float kEffectVolume = 0.5f;

Sound Track(const TrackPlan& plan) {
  const MidiSheet sheet = ComposeTrack(plan);
  auto clip = std::make_shared<AudioClip>();
  clip->midi = WriteMidiFile(sheet);
  clip->midiSeconds = sheet.Seconds();
  return Sound{plan.name, std::move(clip), 1.0f, false, nullptr};
}

}  // namespace

std::vector<Sound> MakeSoundTable() {
  std::vector<Sound> table;
  for (const TrackPlan& plan : GameTrackPlans()) table.push_back(Track(plan));
  for (const TrackPlan& plan : MenuTrackPlans()) table.push_back(Track(plan));
  for (SoundEffect& effect : MakeSoundEffects()) {
    table.push_back(Sound{effect.name, std::make_shared<AudioClip>(std::move(effect.clip)),
                          kEffectVolume, false, nullptr});
  }
  return table;
}

}  // namespace vantrel
