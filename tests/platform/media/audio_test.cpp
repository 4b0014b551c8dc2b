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
#include "platform/media/midi_file.h"
#include "platform/media/midi_module.h"
#include "platform/media/midi_synth.h"
#include "platform/media/sdl_audio.h"
#include "platform/media/silent_audio.h"
#include "platform/services/temp_data_dir.h"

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
  clip->samples.assign(22050 / 2, 1000);
  const AudioSourceId source = audio->AddSource();
  audio->SetClip(source, clip);
  audio->Play(source);
  SDL_Delay(350);
  EXPECT_TRUE(audio->IsPlaying(source));
  SDL_Delay(350);
  EXPECT_FALSE(audio->IsPlaying(source));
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
TEST(SdlAudio, FallsBackToTheDummyDriverWithoutAWord) {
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

// MIDI plays on the synthesiser's one music stream: a second track ends the first, and a
// track is over when its notes are, not when the synthesiser's reverb has died away. The
// synthesiser (the real module) takes the one device of the dummy driver over, the effects
// playing on in it.
TEST(SdlAudio, MidiTracksShareTheMusicStreamAndEndWithTheirNotes) {
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  auto audio = OpenAudio(MidiModuleAt(VANTREL_MIDI_SYNTH_MODULE));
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
  const AudioSourceId blip = audio->AddSource();
  audio->SetClip(blip, ClipOfSeconds(0.1));
  audio->Play(blip);
  SDL_Delay(300);
  EXPECT_FALSE(audio->IsPlaying(blip));
  EXPECT_TRUE(audio->IsPlaying(effect));
  audio.reset();
  ResetLogSink();
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// What the game's synthesiser was asked to do. A stand-in plays nothing but takes the device
// over as the real one does: it opens the dummy driver's one device and mixes the effects.
struct SynthRecord {
  int loads = 0;
  int opens = 0;
  int plays = 0;
  int stops = 0;
  float volume = -1.0f;
  std::shared_ptr<const AudioClip> clip;
};

class StandInSynth final : public MidiSynth {
 public:
  StandInSynth(SynthRecord& record, const MidiSynthSetup& setup, SDL_AudioDeviceID& device)
      : record_(record), setup_(setup) {
    SDL_AudioSpec wanted{};
    wanted.freq = setup_.frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(setup_.channels);
    wanted.samples = static_cast<Uint16>(setup_.chunkFrames);
    wanted.callback = [](void* self, Uint8* stream, int bytes) {
      const MidiSynthSetup& mix = static_cast<StandInSynth*>(self)->setup_;
      SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
      mix.mixEffects(mix.user, reinterpret_cast<std::int16_t*>(stream), bytes / (2 * mix.channels));
    };
    wanted.userdata = this;
    device_ = device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    SDL_PauseAudioDevice(device_, 0);
  }
  ~StandInSynth() override { SDL_CloseAudioDevice(device_); }
  StandInSynth(const StandInSynth&) = delete;
  StandInSynth& operator=(const StandInSynth&) = delete;

  bool Play(std::shared_ptr<const AudioClip> clip, bool, std::string&) override {
    ++record_.plays;
    record_.clip = std::move(clip);
    return true;
  }
  void Stop() override { ++record_.stops; }
  void SetVolume(float volume) override { record_.volume = volume; }

 private:
  SynthRecord& record_;
  const MidiSynthSetup setup_;
  SDL_AudioDeviceID device_ = 0;
};

MidiSynthLoader StandInLoader(SynthRecord& record) {
  return [&record](std::string&) -> MidiSynthOpener {
    ++record.loads;
    return
        [&record](const MidiSynthSetup& setup, std::string& error) -> std::unique_ptr<MidiSynth> {
          ++record.opens;
          SDL_AudioDeviceID device = 0;
          auto synth = std::make_unique<StandInSynth>(record, setup, device);
          if (device != 0) return synth;
          error = SDL_GetError();
          return nullptr;
        };
  };
}

// The ways a track goes unheard, and the way each is undone.
struct Silence {
  const char* name;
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

TEST(SdlAudio, AnUnheardTrackLoadsNoSynthesiserYetPlaysForItsLength) {
  for (const Silence& way : kSilences) {
    SCOPED_TRACE(way.name);
    SynthRecord record;
    auto audio = OpenAudio(StandInLoader(record));
    const AudioSourceId track = audio->AddSource();
    audio->SetClip(track, MidiClipOfSeconds(0.1));
    way.silence(*audio, track);
    audio->Play(track);
    EXPECT_TRUE(audio->IsPlaying(track));
    SDL_Delay(200);
    EXPECT_FALSE(audio->IsPlaying(track));
    // Heard once its time is over, it stays over.
    way.undo(*audio, track);
    EXPECT_FALSE(audio->IsPlaying(track));
    EXPECT_EQ(record.loads, 0);
  }
}

TEST(SdlAudio, ATrackMadeAudibleLoadsTheSynthesiserOnceAndPlaysFromItsStart) {
  if (FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont here";
  for (const Silence& way : kSilences) {
    SCOPED_TRACE(way.name);
    std::vector<std::string> logged;
    SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    SynthRecord record;
    auto audio = OpenAudio(StandInLoader(record));
    const AudioSourceId track = audio->AddSource();
    const AudioSourceId next = audio->AddSource();
    const auto clip = MidiClipOfSeconds(30.0);
    audio->SetClip(track, clip);
    audio->SetClip(next, MidiClipOfSeconds(30.0));
    way.silence(*audio, track);
    audio->Play(track);
    EXPECT_EQ(record.loads, 0);
    way.undo(*audio, track);
    EXPECT_EQ(record.loads, 1);
    EXPECT_EQ(record.opens, 1);
    EXPECT_EQ(record.plays, 1);
    EXPECT_EQ(record.clip, clip);
    EXPECT_GT(record.volume, 0.0f);
    EXPECT_TRUE(audio->IsPlaying(track));
    // Silenced again it plays on quietly, and heard again it goes on where it is.
    way.silence(*audio, track);
    EXPECT_EQ(record.volume, 0.0f);
    way.undo(*audio, track);
    EXPECT_EQ(record.plays, 1);
    EXPECT_EQ(record.stops, 0);
    audio->Play(next);
    EXPECT_EQ(record.plays, 2);
    EXPECT_EQ(record.loads, 1);
    EXPECT_FALSE(audio->IsPlaying(track));
    audio->Stop(next);
    EXPECT_EQ(record.stops, 2);
    ResetLogSink();
    EXPECT_TRUE(logged.empty()) << logged.front();
  }
}

// The synthesiser's device takes over from the effects' own (the dummy driver opens one):
// an effect playing then goes on, and later ones play there.
TEST(SdlAudio, EffectsPlayOnInTheSynthesisersDevice) {
  if (FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont here";
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  SynthRecord record;
  auto audio = OpenAudio(StandInLoader(record));
  const AudioSourceId before = audio->AddSource();
  const AudioSourceId after = audio->AddSource();
  const AudioSourceId track = audio->AddSource();
  audio->SetClip(before, ClipOfSeconds(0.15));
  audio->SetClip(after, ClipOfSeconds(0.1));
  audio->SetClip(track, MidiClipOfSeconds(30.0));
  audio->Play(before);
  audio->Play(track);
  ASSERT_EQ(record.opens, 1);
  EXPECT_TRUE(audio->IsPlaying(before));
  audio->Play(after);
  EXPECT_TRUE(audio->IsPlaying(after));
  SDL_Delay(350);
  EXPECT_FALSE(audio->IsPlaying(before));
  EXPECT_FALSE(audio->IsPlaying(after));
  ResetLogSink();
  // The stand-in had the device to itself.
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// A synthesiser that is not there, or cannot open its device: the tracks keep their time in
// silence, one warning says so, and the effects play on their own device.
TEST(SdlAudio, WithoutASynthesiserTheMusicIsSilentWithOneWarning) {
  if (FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont here";
  const struct {
    const char* name;
    bool loads;
  } cases[] = {{"no module", false}, {"no device for it", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> logged;
    SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    int opens = 0;
    MidiSynthLoader loader = [&](std::string& error) -> MidiSynthOpener {
      error = "not here";
      if (!c.loads) return {};
      return [&opens](const MidiSynthSetup&, std::string& why) -> std::unique_ptr<MidiSynth> {
        ++opens;
        why = "busy";
        return nullptr;
      };
    };
    auto audio = OpenAudio(loader);
    const AudioSourceId track = audio->AddSource();
    const AudioSourceId effect = audio->AddSource();
    audio->SetClip(track, MidiClipOfSeconds(0.1));
    audio->SetClip(effect, ClipOfSeconds(0.1));
    audio->Play(track);
    audio->Play(track);
    audio->Play(effect);
    EXPECT_TRUE(audio->IsPlaying(track));
    SDL_Delay(250);
    EXPECT_FALSE(audio->IsPlaying(track));
    EXPECT_FALSE(audio->IsPlaying(effect));
    EXPECT_EQ(opens, c.loads ? 1 : 0);
    EXPECT_TRUE(audio->MusicFailed());
    ResetLogSink();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find(c.loads ? "busy" : "not here"), std::string::npos)
        << logged.front();
  }
}

// A synthesiser that fails every track says so once, however many tracks it spoils, and the
// music counts as unheard until a track sounds again.
TEST(SdlAudio, ATrackThatCannotSoundIsSaidOnceForEveryTrack) {
  if (FindSoundFont().empty()) GTEST_SKIP() << "no General MIDI soundfont here";
  struct Refusing final : MidiSynth {
    bool refuse = true;
    bool Play(std::shared_ptr<const AudioClip>, bool, std::string& error) override {
      error = "the soundfont is damaged";
      return !refuse;
    }
    void Stop() override {}
    void SetVolume(float) override {}
  };
  Refusing* synth = nullptr;
  MidiSynthLoader loader = [&synth](std::string&) -> MidiSynthOpener {
    return [&synth](const MidiSynthSetup&, std::string&) -> std::unique_ptr<MidiSynth> {
      auto made = std::make_unique<Refusing>();
      synth = made.get();
      return made;
    };
  };
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  auto audio = OpenAudio(loader);
  const AudioSourceId track = audio->AddSource();
  audio->SetClip(track, MidiClipOfSeconds(30.0));
  EXPECT_FALSE(audio->MusicFailed());  // nothing was to be heard yet
  for (int i = 0; i < 5; ++i) audio->Play(track);
  EXPECT_TRUE(audio->MusicFailed());
  ASSERT_NE(synth, nullptr);
  synth->refuse = false;
  audio->Play(track);
  EXPECT_FALSE(audio->MusicFailed());
  audio.reset();
  ResetLogSink();
  ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
  EXPECT_NE(logged.front().find("the soundfont is damaged"), std::string::npos) << logged.front();
}

// The real synthesiser refuses a damaged soundfont at its opening, in one reason, and prints
// none of the synthesiser's own complaints on standard error.
TEST(MidiSynthModule, ADamagedSoundFontIsRefusedInOneReasonAndNothingPrinted) {
  const std::string real = FindSoundFont();
  if (real.empty()) GTEST_SKIP() << "no General MIDI soundfont here";
  testing::TempDataDir dir;
  std::string noise(4096, '\0');
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
  std::string start;
  {
    std::ifstream in(real, std::ios::binary);
    start.resize(64 * 1024);
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
  }
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"random bytes", noise},
               {"a truncated soundfont", start},
               {"a garbage body", std::string("RIFF\xf4\x0f\0\0sfbk", 12) + noise}};
  std::string error;
  const MidiSynthOpener open = MidiModuleAt(VANTREL_MIDI_SYNTH_MODULE)(error);
  ASSERT_TRUE(open) << error;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "damaged.sf2";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    MidiSynthSetup setup;
    setup.soundFont = file.string();
    const std::filesystem::path printed = dir.path() / "stderr.txt";
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int sink = ::open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(sink, 2);
    ::close(sink);
    std::string why;
    const std::unique_ptr<MidiSynth> synth = open(setup, why);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(synth, nullptr);
    EXPECT_NE(why.find("soundfont " + file.string() + " is damaged"), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    std::ifstream said(printed);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}), "");
  }
}

}  // namespace
}  // namespace vantrel
