#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/media/audio_clip.h"
#include "platform/media/sdl_audio.h"
#include "platform/media/silent_audio.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

// The frame count is cut to a whole number before it is doubled for two channels: half a second at
// 44100 gives 22050 frames and 44100 samples. The constant value 1000 is recognisable in encoded
// output.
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
  // A 44-byte header, then 22050 frames of two channels with two bytes each: 88244 bytes in all.
  ASSERT_EQ(wav.size(), 44u + 22050u * 4u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVE", 4), 0);
  EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
  // Samples are stored low byte first: 1000 is 0x03E8, so 0xE8 comes before 0x03.
  EXPECT_EQ(wav[44], 1000 & 0xFF);
  EXPECT_EQ(wav[45], 1000 >> 8);
}

TEST(SilentAudio, OneShotPlaysForTheClipLengthInGameTime) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.SetClip(source, ClipOfSeconds(2.0));
  // Advance takes the current time, not a step. Playing from 10.0, the clip of two seconds ends at
  // 12.0.
  audio.Advance(10.0);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Advance(11.99);
  EXPECT_TRUE(audio.IsPlaying(source));
  // The end belongs to silence: at exactly start plus length the source is no longer playing.
  audio.Advance(12.0);
  EXPECT_FALSE(audio.IsPlaying(source));
  audio.Play(source);  // from the start again
  // The replay began at 12.0 and runs to 14.0, so 13.0 lies within it.
  audio.Advance(13.0);
  EXPECT_TRUE(audio.IsPlaying(source));
}

TEST(SilentAudio, LoopPlaysUntilStoppedAndRestartsOnPlay) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  audio.SetClip(source, ClipOfSeconds(1.0));
  audio.SetLoop(source, true);
  audio.Play(source);
  // A hundred times the clip's length, so without the loop it would long be over.
  audio.Advance(100.0);
  EXPECT_TRUE(audio.IsPlaying(source));
  audio.Stop(source);
  EXPECT_FALSE(audio.IsPlaying(source));
}

TEST(SilentAudio, NothingPlaysWithoutClipOrAfterClipChangeOrRemoval) {
  SilentAudio audio;
  const AudioSourceId source = audio.AddSource();
  // Playing a source without a clip is accepted and does nothing.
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
  // The effective volume is source times group: 0.5 * 0.5 is 0.25, and the clamped source gives 1
  // * 0.5.
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(a), 0.25f);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(b), 0.5f);
  audio.SetGroupMuted(true);
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(a), 0.0f);
  const AudioSourceId c = audio.AddSource();  // a new source joins muted
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(c), 0.0f);
  audio.SetGroupMuted(false);
  // Muting hides the group volume without changing it. A new source starts at full volume, so
  // unmuted it is heard at 1 * 0.5.
  EXPECT_FLOAT_EQ(audio.GetEffectiveVolume(c), 0.5f);
  EXPECT_TRUE(audio.GetGroupVolume() == 0.5f && !audio.IsGroupMuted());
}

// The tests run with SDL's dummy audio driver: the device opens and plays in real time.
TEST(SdlAudio, PlaysAndStopsOnTheDummyDevice) {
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
  // Stopping one source must leave the other playing, although both share the device.
  audio->Stop(music);
  EXPECT_FALSE(audio->IsPlaying(music));
  EXPECT_TRUE(audio->IsPlaying(effect));
  audio->RemoveSource(effect);
  EXPECT_FALSE(audio->IsPlaying(effect));
}

// A clip of another rate and channel count is converted to the device's, keeping its length:
// played unconverted, this one would be over in a quarter of its time.
TEST(SdlAudio, AClipInAnotherFormatPlaysForItsOwnLength) {
  auto audio = OpenAudio();
  auto clip = std::make_shared<AudioClip>();
  clip->sampleRate = 22050;
  clip->channels = 1;
  // 11025 mono samples at 22050 per second last half a second. Taken as 44100 stereo they would be
  // over after 0.125 seconds.
  clip->samples.assign(22050 / 2, 1000);
  const AudioSourceId source = audio->AddSource();
  audio->SetClip(source, clip);
  audio->Play(source);
  // 350 ms lies beyond the 125 ms of an unconverted clip and before the true end at 500 ms. The
  // second wait brings the total to 700 ms, past that end.
  SDL_Delay(350);
  EXPECT_TRUE(audio->IsPlaying(source));
  SDL_Delay(350);
  EXPECT_FALSE(audio->IsPlaying(source));
}

// A track as the game streams it: a file, and the length its composition gives.
std::shared_ptr<const AudioClip> TrackOfSeconds(double seconds, std::filesystem::path file) {
  auto clip = std::make_shared<AudioClip>();
  clip->streamFile = file.string();
  clip->streamSeconds = seconds;
  return clip;
}

const std::filesystem::path kRenderedTrack =
    std::filesystem::path(VANTREL_MUSIC_FOLDER) / "MenuBGM1.ogg";

TEST(AudioClip, AStreamedTrackHasTheLengthOfItsCompositionAndNoSamples) {
  const auto clip = TrackOfSeconds(2.5, "/no/such/track.ogg");
  EXPECT_TRUE(clip->IsStreamed());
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
TEST(SdlAudio, FallsBackToTheDummyDriverWithoutAWord) {
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because `setenv` may invalidate the pointer that `getenv` returned.
  const std::string kept = before != nullptr ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = OpenAudio();
  // The variable and the log sink are put back before the first assertion, so a failure here
  // cannot carry over into later tests.
  setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  ResetLogSink();
  ASSERT_TRUE(audio);
  // The message after the check is evaluated only when it fails, that is when `logged` has a first
  // line to show.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  const AudioSourceId source = audio->AddSource();
  audio->SetClip(source, ClipOfSeconds(5.0));
  audio->Play(source);
  EXPECT_TRUE(audio->IsPlaying(source));
}

// Streamed tracks share one music stream: a second track ends the first, and a track is over
// when its composition is, heard or not; effects play beside it.
TEST(SdlAudio, TracksShareTheMusicStreamAndEndWithTheirLength) {
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  auto audio = OpenAudio();
  ASSERT_TRUE(audio);
  const AudioSourceId first = audio->AddSource();
  const AudioSourceId second = audio->AddSource();
  const AudioSourceId effect = audio->AddSource();
  audio->SetClip(first, TrackOfSeconds(30.0, kRenderedTrack));
  audio->SetClip(second, TrackOfSeconds(0.2, kRenderedTrack));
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
  EXPECT_TRUE(audio->IsPlaying(effect));
  EXPECT_FALSE(audio->MusicFailed());
  audio.reset();
  ResetLogSink();
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// The ways a track goes unheard, and the way each is undone.
struct Silence {
  const char* name;
  // Plain function pointers suffice, because the lambdas in the table capture nothing. The group
  // entries ignore the source they are given.
  void (*silence)(AudioBackend&, AudioSourceId);
  void (*undo)(AudioBackend&, AudioSourceId);
};

const Silence kSilences[] = {
    {"group muted", [](AudioBackend& a, AudioSourceId) { a.SetGroupMuted(true); },
     [](AudioBackend& a, AudioSourceId) { a.SetGroupMuted(false); }},
    {"group volume 0", [](AudioBackend& a, AudioSourceId) { a.SetGroupVolume(0.0f); },
     [](AudioBackend& a, AudioSourceId) { a.SetGroupVolume(0.5f); }},
    {"source volume 0", [](AudioBackend& a, AudioSourceId s) { a.SetVolume(s, 0.0f); },
     [](AudioBackend& a, AudioSourceId s) { a.SetVolume(s, 0.5f); }},
};

// A missing file tells when it was opened: its warning comes then.
TEST(SdlAudio, AnUnheardTrackOpensNoFileYetPlaysForItsLength) {
  for (const Silence& way : kSilences) {
    SCOPED_TRACE(way.name);
    std::vector<std::string> logged;
    SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    auto audio = OpenAudio();
    const AudioSourceId track = audio->AddSource();
    audio->SetClip(track, TrackOfSeconds(0.1, "/no/such/track.ogg"));
    way.silence(*audio, track);
    audio->Play(track);
    EXPECT_TRUE(audio->IsPlaying(track));
    SDL_Delay(200);
    EXPECT_FALSE(audio->IsPlaying(track));
    // Heard once its time is over, it stays over.
    way.undo(*audio, track);
    EXPECT_FALSE(audio->IsPlaying(track));
    EXPECT_FALSE(audio->MusicFailed());
    ResetLogSink();
    EXPECT_TRUE(logged.empty()) << logged.front();
  }
}

TEST(SdlAudio, ATrackMadeAudibleOpensItsFileThen) {
  for (const Silence& way : kSilences) {
    SCOPED_TRACE(way.name);
    std::vector<std::string> logged;
    SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    auto audio = OpenAudio();
    const AudioSourceId missing = audio->AddSource();
    const AudioSourceId rendered = audio->AddSource();
    audio->SetClip(missing, TrackOfSeconds(30.0, "/no/such/track.ogg"));
    audio->SetClip(rendered, TrackOfSeconds(30.0, kRenderedTrack));
    way.silence(*audio, missing);
    audio->Play(missing);
    EXPECT_TRUE(logged.empty());
    way.undo(*audio, missing);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("/no/such/track.ogg is missing"), std::string::npos)
        << logged.front();
    EXPECT_TRUE(audio->MusicFailed());
    // The rendered file, made audible, sounds; silenced again and heard again it goes on.
    way.silence(*audio, rendered);
    audio->Play(rendered);
    way.undo(*audio, rendered);
    EXPECT_FALSE(audio->MusicFailed());
    way.silence(*audio, rendered);
    way.undo(*audio, rendered);
    EXPECT_TRUE(audio->IsPlaying(rendered));
    EXPECT_FALSE(audio->MusicFailed());
    ResetLogSink();
    EXPECT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  }
}

// A damaged or missing music file is refused when its track is to sound, in one warning that
// names the file, however many times the track is started; nothing is printed, the track
// keeps its time in silence, and the music counts as unheard until a track sounds again.
TEST(SdlAudio, ADamagedMusicFileIsSaidOnceAndTheTrackKeepsItsTime) {
  testing::TempDataDir dir;
  std::string noise(4096, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
  std::string start;
  {
    std::ifstream in(kRenderedTrack, std::ios::binary);
    start.resize(64 * 1024);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    ASSERT_TRUE(in) << kRenderedTrack;
  }
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {{"random bytes", noise, "is damaged: it is not Ogg Vorbis"},
               {"a truncated file", start, "is damaged: it is cut short"},
               {"a garbage body", std::string("OggS\0\2", 6) + noise, "is damaged"},
               {"no file", "", "is missing"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "damaged.ogg";
    std::filesystem::remove(file);
    if (!c.bytes.empty()) std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    std::vector<std::string> logged;
    SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    const std::filesystem::path printed = dir.path() / "stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int sink = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(sink, 2);
    ::close(sink);
    auto audio = OpenAudio();
    const AudioSourceId track = audio->AddSource();
    const AudioSourceId good = audio->AddSource();
    audio->SetClip(track, TrackOfSeconds(30.0, file));
    audio->SetClip(good, TrackOfSeconds(30.0, kRenderedTrack));
    EXPECT_FALSE(audio->MusicFailed());  // nothing was to be heard yet
    for (int i = 0; i < 5; ++i) audio->Play(track);
    EXPECT_TRUE(audio->IsPlaying(track));
    EXPECT_TRUE(audio->MusicFailed());
    audio->Play(good);
    EXPECT_FALSE(audio->MusicFailed());
    audio.reset();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ResetLogSink();
    ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
    EXPECT_NE(logged.front().find("music file " + file.string() + " " + c.why), std::string::npos)
        << logged.front();
    EXPECT_EQ(logged.front().find('\n'), std::string::npos) << logged.front();
    std::ifstream said(printed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}), "");
  }
}

// Nothing to hear closes the device a moment later (its thread would wake the game some forty
// times a second); the next sound opens it again, and a track at volume 0 does not.
TEST(SdlAudio, TheDeviceClosesWhileNothingSoundsAndOpensForTheNextSound) {
  auto opened = OpenAudio();
  auto* audio = dynamic_cast<SdlAudio*>(opened.get());
  ASSERT_NE(audio, nullptr);
  const auto restAWhile = [audio] {
    SDL_Delay(1100);
    audio->Advance(0.0);
  };
  EXPECT_TRUE(audio->IsDeviceOpen());
  restAWhile();
  EXPECT_FALSE(audio->IsDeviceOpen());

  const AudioSourceId effect = audio->AddSource();
  audio->SetClip(effect, ClipOfSeconds(0.1));
  audio->Play(effect);
  EXPECT_TRUE(audio->IsDeviceOpen());
  restAWhile();
  EXPECT_FALSE(audio->IsDeviceOpen());

  const AudioSourceId track = audio->AddSource();
  audio->SetClip(track, TrackOfSeconds(30.0, kRenderedTrack));
  audio->SetVolume(track, 0.0f);
  audio->Play(track);
  EXPECT_FALSE(audio->IsDeviceOpen());
  audio->SetVolume(track, 1.0f);
  EXPECT_TRUE(audio->IsDeviceOpen());
  restAWhile();
  EXPECT_TRUE(audio->IsDeviceOpen());  // the track sounds
  audio->Stop(track);
  restAWhile();
  EXPECT_FALSE(audio->IsDeviceOpen());
  EXPECT_FALSE(audio->MusicFailed());
}

}  // namespace
}  // namespace vantrel
