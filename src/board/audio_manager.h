#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/script.h"
#include "platform/media/audio_clip.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AudioSource;
class Preferences;
class SceneManager;

// One playable sound of the table.
struct Sound {
  std::string name;
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  // Made for the sound when the manager is created.
  AudioSource* source = nullptr;
  // Makes the clip of a sound that costs time to make, while `clip` is still empty: the
  // manager makes a track as it starts it and an effect as it first plays, or in the frame
  // after the first one, whichever comes sooner.
  std::function<AudioClip()> make = {};
};

// The music and the effects of the whole run, on an object of the start scene tagged
// "AudioManager". Each content scene has a list of tracks, played one after another in a
// shuffled order; a check every half second starts the next track when none plays. Muting
// stops the music (the effects play on) and is kept in the preference "muted". The music
// and effect volumes are the preferences "musicVolume" and "effectsVolume", 0..100.
class AudioManager : public Script {
 public:
  static constexpr double kCheckDelay = 0.01;
  static constexpr double kCheckPeriod = 0.5;
  static constexpr int kDefaultVolume = 80;

  // The sound table, in authored order (scene data).
  std::vector<Sound> sounds;
  // Positions in `sounds` of the game's and the menu's tracks; shuffled as they are used.
  std::vector<int> gameBGM{0, 1, 2, 3, 4, 5};
  std::vector<int> menuBGM{6, 7, 8};
  // Position in the list of the current track; -1 until the scene's first track starts.
  int currentMenuBGMIndex = -1;
  int currentGameBGMIndex = -1;
  // While set, the check starts no track; every completed scene load clears it.
  bool pausedBGM = false;
  bool muted = false;
  int musicVolume = kDefaultVolume;
  int effectsVolume = kDefaultVolume;
  // Where "muted" and the volumes are kept (scene data). Without it nothing is stored.
  Preferences* preferences = nullptr;

  // Makes a source for every sound, drops track positions that the table does not have,
  // reads the stored choices and starts the check.
  void OnCreate() override;

  // Whether the current track of the active scene is playing.
  bool IsPlayingBGM() const;
  // Starts the next track of the active scene ("Menu" or "Game"; others have none).
  void PlayBGM();
  void CheckIfPlaying();
  // Plays the first sound of that name from its start, muted or not.
  void Play(std::string_view sound);
  void MuteSounds(bool mute);
  // 0..100 (clamped), stored.
  void SetMusicVolume(int volume);
  void SetEffectsVolume(int volume);

  // The current track of a content scene, or nullptr before its first track (or for a
  // scene without music).
  const Sound* CurrentTrack(std::string_view sceneName) const;
  // The name of the track playing now, or empty.
  std::string PlayingTrackName() const;

  // For the scenes' controls and animations: plays an effect through the run's manager,
  // found by its tag; nothing when there is none (a scene built on its own in a test).
  static void PlayEffect(const SceneManager& scenes, std::string_view sound);

 private:
  std::string_view ActiveSceneName() const;
  bool IsTrack(int index) const;
  // Gives the sound its clip if it is still to be made.
  void MakeClip(Sound& sound);
  // Synthesising the effects takes milliseconds that the first picture need not wait for.
  Routine MakeEffectsAfterFirstFrame();
  void ApplyVolumes();
  void StoreInt(const char* key, int value);
};

}  // namespace vantrel
