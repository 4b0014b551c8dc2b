#include "scenes/sound_table.h"

#include "platform/media/tone_synth.h"
#include "scenes/sound_effects.h"
#include "scenes/soundtrack.h"

namespace vantrel {
namespace {

// Several effects can overlap each other and the music: about -6 dB keeps the mix off full
// scale.
constexpr float kEffectVolume = 0.5f;

// The rendered file of the track, and the length its composition gives (which the rendering
// has too): the music keeps its time whether or not the file is heard.
Sound Track(const TrackPlan& plan, const std::filesystem::path& musicFolder) {
  Sound track{plan.name, nullptr, 1.0f, false, nullptr};
  track.make = [plan, file = musicFolder / (std::string(plan.name) + ".ogg")] {
    AudioClip clip;
    clip.streamFile = file.string();
    clip.streamSeconds = ComposeTrack(plan).Seconds();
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

std::vector<Sound> MakeSoundTable(const std::filesystem::path& musicFolder) {
  std::vector<Sound> table;
  for (const TrackPlan& plan : GameTrackPlans()) table.push_back(Track(plan, musicFolder));
  for (const TrackPlan& plan : MenuTrackPlans()) table.push_back(Track(plan, musicFolder));
  for (const SoundEffect& effect : SoundEffects()) table.push_back(Effect(effect));
  return table;
}

}  // namespace vantrel
