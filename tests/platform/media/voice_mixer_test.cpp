#include "platform/media/voice_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel {
namespace {

constexpr AudioSourceId kFirst = 1;
constexpr AudioSourceId kSecond = 2;

VoiceMixer::Samples Samples(std::vector<std::int16_t> values) {
  return std::make_shared<const std::vector<std::int16_t>>(std::move(values));
}

// One mix of `frames` mono frames over silence.
std::vector<std::int16_t> Mix(VoiceMixer& mixer, int frames) {
  std::vector<std::int16_t> stream(static_cast<std::size_t>(frames), 0);
  mixer.MixInto(stream.data(), frames);
  return stream;
}

TEST(VoiceMixer, AVoiceIsScaledByItsGainAndEndsWithItsSamples) {
  VoiceMixer mixer(1);
  // A gain can be set before its voice has ever started.
  mixer.SetGain(kFirst, 0.5f);
  mixer.Start(kFirst, Samples({1000, -1000, 2000}), false);
  EXPECT_TRUE(mixer.IsPlaying(kFirst));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{500, -500}));
  EXPECT_TRUE(mixer.IsPlaying(kFirst));
  // The clip ends inside the buffer: silence after it, and it is over at once.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{1000, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(kFirst));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(VoiceMixer, AClipEndingWithTheBufferIsOverWithIt) {
  VoiceMixer mixer(2);
  mixer.Start(kFirst, Samples({1, 2, 3, 4}), false);
  std::vector<std::int16_t> stream(4, 0);
  // Four samples on two channels are two frames, so the clip runs out exactly at the buffer's end
  // and must be over now, not one call later.
  mixer.MixInto(stream.data(), 2);
  EXPECT_EQ(stream, (std::vector<std::int16_t>{1, 2, 3, 4}));
  EXPECT_FALSE(mixer.IsPlaying(kFirst));
}

TEST(VoiceMixer, ALoopWrapsAroundUntilStopped) {
  VoiceMixer mixer(1);
  mixer.Start(kFirst, Samples({1, 2, 3}), true);
  // Seven frames are two full passes and one more sample, so the next mix has to resume at 2.
  EXPECT_EQ(Mix(mixer, 7), (std::vector<std::int16_t>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{2, 3}));
  EXPECT_TRUE(mixer.IsPlaying(kFirst));
  mixer.Stop(kFirst);
  EXPECT_FALSE(mixer.IsPlaying(kFirst));
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0}));
}

TEST(VoiceMixer, StartingAgainPlaysFromTheFirstFrame) {
  VoiceMixer mixer(1);
  mixer.Start(kFirst, Samples({1, 2, 3, 4}), false);
  // Leaves the voice at its fourth frame, so a restart that kept the position would give 4 first.
  Mix(mixer, 3);
  mixer.Start(kFirst, Samples({1, 2, 3, 4}), false);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{1, 2}));
}

// Muted (a gain of 0) a voice is exact silence but keeps its time, and its gain outlasts
// Start and Stop.
TEST(VoiceMixer, AMutedVoiceIsSilentButEndsOnTime) {
  VoiceMixer mixer(1);
  mixer.SetGain(kFirst, 0.0f);
  mixer.Start(kFirst, Samples({30000, -30000, 30000}), false);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0}));
  EXPECT_TRUE(mixer.IsPlaying(kFirst));
  Mix(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(kFirst));
  mixer.Stop(kFirst);
  // No SetGain since the Stop: the gain of 0 must still apply to the new clip.
  mixer.Start(kFirst, Samples({30000}), false);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0}));
  mixer.SetGain(kFirst, 1.0f);
  mixer.Start(kFirst, Samples({30000}), false);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{30000}));
}

// Voices add to what the stream holds (the music, when a track plays) and the sum is
// clamped to full scale, once, not after each voice.
TEST(VoiceMixer, VoicesAddToTheStreamAndTheSumIsClamped) {
  struct Case {
    std::int16_t underneath, first, second, mixed;
  };
  // In the fifth row, clamping after each voice would turn 60000 into 32767 and end at 2767;
  // summing first gives 30000.
  const Case cases[] = {
      {0, 1000, 2000, 3000},       {100, 1000, -2000, -900},      {0, 20000, 20000, 32767},
      {0, -20000, -20000, -32768}, {30000, 30000, -30000, 30000},  // summed first, then clamped
      {-32768, -1, 0, -32768},
  };
  for (const Case& c : cases) {
    VoiceMixer mixer(1);
    mixer.Start(kFirst, Samples({c.first}), false);
    mixer.Start(kSecond, Samples({c.second}), false);
    std::int16_t stream = c.underneath;
    mixer.MixInto(&stream, 1);
    EXPECT_EQ(stream, c.mixed) << c.underneath << " + " << c.first << " + " << c.second;
  }
}

TEST(VoiceMixer, LongBuffersAndRemovedVoices) {
  VoiceMixer mixer(2);
  // 20000 samples are 10000 stereo frames, fewer than the 12000 mixed below. The values all
  // differ, so a skipped or repeated stretch would show, and adding 5 stays well below full scale.
  std::vector<std::int16_t> ramp(20000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i % 30000);
  mixer.Start(kFirst, Samples(ramp), false);
  mixer.Start(kSecond, Samples({5, 5}), true);
  std::vector<std::int16_t> stream(24000, 0);
  mixer.MixInto(stream.data(), 12000);
  for (std::size_t i = 0; i < ramp.size(); ++i) ASSERT_EQ(stream[i], ramp[i] + 5) << i;
  // The first sample past the ramp: the looping voice goes on alone in the same buffer.
  EXPECT_EQ(stream[20000], 5);
  EXPECT_FALSE(mixer.IsPlaying(kFirst));
  mixer.Remove(kSecond);
  EXPECT_FALSE(mixer.IsPlaying(kSecond));
  mixer.Stop(kSecond);  // unknown voices are ignored
  // One voice has ended and the other is removed, so nothing may be added to this frame.
  std::vector<std::int16_t> frame(2, 0);
  mixer.MixInto(frame.data(), 1);
  EXPECT_EQ(frame, (std::vector<std::int16_t>{0, 0}));
}

// What keeps the device open: a voice that plays, heard or at gain 0, until its end.
TEST(VoiceMixer, AnyPlayingWhileAVoicePlaysAtAnyGain) {
  VoiceMixer mixer(1);
  EXPECT_FALSE(mixer.AnyPlaying());
  mixer.Start(kFirst, Samples({1, 2, 3, 4}), false);
  mixer.SetGain(kFirst, 0.0f);
  EXPECT_TRUE(mixer.AnyPlaying());
  Mix(mixer, 4);
  EXPECT_FALSE(mixer.AnyPlaying());
  mixer.Start(kSecond, Samples({1, 2}), true);
  Mix(mixer, 64);
  EXPECT_TRUE(mixer.AnyPlaying());
  mixer.Stop(kSecond);
  EXPECT_FALSE(mixer.AnyPlaying());
}

TEST(VoiceMixer, WithoutAPlayingVoiceTheMusicAlreadyMixedStaysAsItIs) {
  const std::vector<std::int16_t> music{32767, -32768, 123, -7, 0, 4096};
  // No voice yet, one that ended in an earlier mix, one that was stopped.
  const std::vector<void (*)(VoiceMixer&)> setups{
      [](VoiceMixer&) {},
      [](VoiceMixer& mixer) {
        mixer.Start(kFirst, Samples({10, 20}), false);
        std::vector<std::int16_t> earlier(4, 0);
        mixer.MixInto(earlier.data(), 2);
      },
      [](VoiceMixer& mixer) {
        mixer.Start(kSecond, Samples({5, 5}), true);
        mixer.Stop(kSecond);
      },
  };
  for (const auto& setup : setups) {
    VoiceMixer mixer(2);
    setup(mixer);
    std::vector<std::int16_t> stream = music;
    mixer.MixInto(stream.data(), 3);
    EXPECT_EQ(stream, music);
  }
}

}  // namespace
}  // namespace vantrel
