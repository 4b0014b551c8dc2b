/*
 * Clips are synthesised from tone lists and judged by their peak level over stretches of time, not
 * by exact waveforms. Loud stretches must exceed a floor, while gaps and fades must stay under a
 * ceiling. Exact values are kept for clamping, repeatability and the empty list.
 */
#include "platform/media/tone_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantrel {
namespace {

// The range counts interleaved samples, not frames, and is cut at the clip's end; an empty range
// gives 0.
int Peak(const AudioClip& clip, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < clip.samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
  }
  return peak;
}

TEST(ToneSynth, MixesDelayedTonesIntoOneStereoClipThatEndsSilent) {
  const AudioClip clip =
      SynthesiseTones({{Waveform::Sine, 440.0, 440.0, 0.0, 0.1, 0.005, 0.5, 0.5},
                       {Waveform::Square, 220.0, 110.0, 0.2, 0.1, 0.005, 0.5, 0.5}});
  EXPECT_EQ(clip.channels, 2);
  EXPECT_NEAR(clip.LengthSeconds(), 0.3, 1e-3);
  for (std::size_t i = 0; i + 1 < clip.samples.size(); i += 2) {
    ASSERT_EQ(clip.samples[i], clip.samples[i + 1]);
  }
  // Doubling after the cast keeps the index on a left sample: 0.1 s is frame 4410, sample 8820.
  const auto frame = [](double seconds) { return static_cast<std::size_t>(seconds * 44100) * 2; };
  EXPECT_GT(Peak(clip, frame(0.02), frame(0.08)), 8000);
  EXPECT_LT(Peak(clip, frame(0.1) + 2, frame(0.2)), 300);  // the gap between the tones
  EXPECT_LT(Peak(clip, frame(0.0995), frame(0.1)), 2500);  // faded out, no click
  EXPECT_GT(Peak(clip, frame(0.22), frame(0.28)), 5000);
  EXPECT_LT(Peak(clip, clip.samples.size() - 8, clip.samples.size()), 300);
}

TEST(ToneSynth, LoudTonesClipAtFullScaleAndNoiseRepeats) {
  const Tone loud{Waveform::Triangle, 300.0, 300.0, 0.0, 0.05, 0.001, 1.0, 1.0};
  const AudioClip clip = SynthesiseTones({loud, loud, loud});
  // Three equal tones in phase add up past full scale. A sample of -32768 would give 32768 here,
  // so the negative side must stop at -32767.
  EXPECT_EQ(Peak(clip, 0, clip.samples.size()), 32767);
  const Tone noise{Waveform::Noise, 1.0, 1.0, 0.0, 0.05, 0.001, 0.1, 0.5, 0.5};
  EXPECT_EQ(SynthesiseTones({noise}).samples, SynthesiseTones({noise}).samples);
  EXPECT_GT(Peak(SynthesiseTones({noise}), 0, 4000), 1000);
  EXPECT_TRUE(SynthesiseTones({}).samples.empty());
}

}  // namespace
}  // namespace vantrel
