#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/midi_file.h"
#include "platform/media/sdl_mixer_audio.h"
#include "platform/media/silent_audio.h"

namespace vantrel {
namespace {

std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds, int rate = 44100) {
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = rate;
  clip->channels = 2;
  clip->samples.assign(static_cast<std::size_t>(seconds * rate) * 2, 1000);
  return clip;
}

TEST(AudioClip, LengthAndWavHeader) {
  const auto clip = ClipOfSeconds(0.5);
  EXPECT_EQ(clip->FrameCount(), 22050);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 0.5);
  const auto wav = EncodeWav(*clip);
  ASSERT_EQ(wav.size(), 44u + 22050u * 4u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  EXPECT_EQ(wav[44], 1000 & 0xFF);
  EXPECT_EQ(wav[45], 1000 >> 8);
}

TEST(SilentAudio, OneShotPlaysForTheClipLengthInGameTime) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.SetClip(source, ClipOfSeconds(2.0));
  audio.Advance(10.0);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Advance(11.99);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Advance(12.0);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);  // from the start again
  audio.Advance(13.0);
  EXPECT_TRUE(audio.IsPlaying(source));
}

TEST(SilentAudio, LoopPlaysUntilStoppedAndRestartsOnPlay) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.SetClip(source, ClipOfSeconds(1.0));
  audio.SetLoop(source, true);
  audio.Play(source);
  audio.Advance(100.0);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Stop(source);
  EXPECT_FALSE(audio.IsPlaying(source));
}

TEST(SilentAudio, NothingPlaysWithoutClipOrAfterClipChangeOrRemoval) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.Play(source);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.SetClip(source, ClipOfSeconds(1.0));
  audio.Play(source);
  audio.SetClip(source, ClipOfSeconds(3.0));  // a new clip stops the old one
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);
  audio.RemoveSource(source);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);  // ids of removed sources are ignored
  audio.Play(kNoAudioSource);
  EXPECT_FALSE(audio.IsPlaying(source));
}

TEST(SilentAudio, GroupVolumeAndMuteScaleEverySource) {
  SilentAudio audio;
  const AudioSourceId a = audio.AddSource();
  const AudioSourceId b = audio.AddSource();
  audio.SetVolume(a, 0.5f);
  audio.SetVolume(b, 7.0f);  // clamped to 1
  audio.SetGroupVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(a), 0.25f);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(b), 0.5f);
  audio.SetGroupMuted(true);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(a), 0.0f);
  const AudioSourceId c = audio.AddSource();  // a new source joins muted
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(c), 0.0f);
  audio.SetGroupMuted(false);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(c), 0.5f);
  EXPECT_TRUE(audio.GetGroupVolume() == 0.5f && !audio.IsGroupMuted());
}

// The tests run with SDL's dummy audio driver: the mixer opens and plays in real time.
TEST(SdlMixerAudio, PlaysAndStopsOnTheDummyDevice) {
  auto audio = OpenAudio();
  ASSERT_TRUE(audio);
  const AudioSourceId music = audio->AddSource();
  const AudioSourceId effect = audio->AddSource();
  audio->SetClip(music, ClipOfSeconds(30.0));
  audio->SetClip(effect, ClipOfSeconds(30.0, 22050));  // converted from another rate
  audio->SetLoop(music, true);
  audio->Play(music);
  audio->Play(effect);
  EXPECT_TRUE(audio->IsPlaying(music));
  EXPECT_TRUE(audio->IsPlaying(effect));
  audio->Stop(music);
  EXPECT_FALSE(audio->IsPlaying(music));
  EXPECT_TRUE(audio->IsPlaying(effect));
  audio->RemoveSource(effect);
  EXPECT_FALSE(audio->IsPlaying(effect));
}

std::shared_ptr<const AudioClip> MidiClipOfSeconds(double seconds) {
  MidiSheet sheet;
  sheet.tempo = 60.0;
  sheet.channels[0].program = 0;
  sheet.notes = {{0.0, seconds, 0, 60, 90}};
  sheet.lengthBeats = seconds;
  auto clip = std::make_shared<AudioClip>();
  clip->midi = WriteMidiFile(sheet);
  clip->midiSeconds = sheet.Seconds();
  return clip;
}

TEST(AudioClip, AMidiClipHasTheLengthOfItsNotesAndNoSamples) {
  const auto clip = MidiClipOfSeconds(2.5);
  EXPECT_TRUE(clip->IsMidi());
  EXPECT_EQ(clip->FrameCount(), 0);
  EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 2.5);
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.SetClip(source, clip);
  audio.Play(source);
  audio.Advance(2.4);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Advance(2.5);
  EXPECT_FALSE(audio.IsPlaying(source));
}

// A machine without a sound card: the driver asked for fails, the dummy one takes over, and
// nothing is said about it.
TEST(SdlMixerAudio, FallsBackToTheDummyDriverWithoutAWord) {
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = OpenAudio();
  setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  ResetLogSink();
  ASSERT_TRUE(audio);
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  const AudioSourceId source = audio->AddSource();
  audio->SetClip(source, ClipOfSeconds(5.0));
  audio->Play(source);
  EXPECT_TRUE(audio->IsPlaying(source));
}

// MIDI plays on the mixer's one music stream: a second track ends the first, and a track is
// over when its notes are, not when the synthesiser's reverb has died away.
TEST(SdlMixerAudio, MidiTracksShareTheMusicStreamAndEndWithTheirNotes) {
  auto audio = OpenAudio();
  ASSERT_TRUE(audio);
  const AudioSourceId first = audio->AddSource();
  const AudioSourceId second = audio->AddSource();
  const AudioSourceId effect = audio->AddSource();
  audio->SetClip(first, MidiClipOfSeconds(30.0));
  audio->SetClip(second, MidiClipOfSeconds(0.2));
  audio->SetClip(effect, ClipOfSeconds(30.0));
  audio->Play(first);
  audio->Play(effect);
  EXPECT_TRUE(audio->IsPlaying(first));
  audio->Play(second);
  EXPECT_FALSE(audio->IsPlaying(first));
  EXPECT_TRUE(audio->IsPlaying(second));
  EXPECT_TRUE(audio->IsPlaying(effect));
  SDL_Delay(300);
  EXPECT_FALSE(audio->IsPlaying(second));
  audio->Play(first);
  audio->Stop(first);
  EXPECT_FALSE(audio->IsPlaying(first));
  audio->Play(first);
  audio->RemoveSource(first);
  EXPECT_FALSE(audio->IsPlaying(first));
}

}  // namespace
}  // namespace vantrel
