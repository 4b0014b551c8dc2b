/*
 * Plays the run's music and effects from one table of sounds, each with its own audio source. The
 * two track lists hold positions in that table, and the active scene's name picks the list. A
 * repeating check calls PlayBGM when the scene's current track is silent, which is how tracks
 * follow one another and how music returns after unmuting. Clips that are costly to make are made
 * on demand by MakeClip, or ahead of time for effects by a routine.
 */
#include "board/audio_manager.h"

#include <algorithm>

#include "board/shuffle_array.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace vantrel {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kGameScene = "Game";

// A position a list may hold only when the table has that sound: a list that does not fit
// the table would otherwise play past its end.
void KeepTracksOfTable(std::vector<int>& list, std::size_t tableSize, const char* listName) {
  // With a table of 7 sounds, positions 0 to 6 are valid, so a menu list of 6, 7, 8 keeps only 6.
  const auto outside = [tableSize](int index) {
    return index < 0 || static_cast<std::size_t>(index) >= tableSize;
  };
  if (std::none_of(list.begin(), list.end(), outside)) return;
  LogWarning(std::string("The ") + listName +
             " music list names sounds the table does not have; "
             "they are left out");
  list.erase(std::remove_if(list.begin(), list.end(), outside), list.end());
}

// Also refuses -1, the position before a scene's first track.
bool InList(const std::vector<int>& list, int position) {
  return position >= 0 && static_cast<std::size_t>(position) < list.size();
}

}  // namespace

void AudioManager::OnCreate() {
  for (Sound& sound : sounds) {
    // The clip may still be empty here; MakeClip then hands it to the source once it exists.
    sound.source = sceneObject().AddComponent<AudioSource>(engine().audio());
    sound.source->SetClip(sound.clip);
    sound.source->SetLoop(sound.loop);
  }
  // PlayBGM and PlayingTrackName index the table without a check of their own, so the lists must
  // be trimmed before the check can run.
  KeepTracksOfTable(gameBGM, sounds.size(), "game");
  KeepTracksOfTable(menuBGM, sounds.size(), "menu");
  if (preferences != nullptr) {
    // A stored 0 does not clear a flag that was already set before creation.
    if (preferences->GetInt("muted", 0) == 1) muted = true;
    musicVolume = std::clamp(preferences->GetInt("musicVolume", kDefaultVolume), 0, 100);
    effectsVolume = std::clamp(preferences->GetInt("effectsVolume", kDefaultVolume), 0, 100);
  }
  // Needs the sources made above and the stored volumes just read; sounds without a source are
  // skipped.
  ApplyVolumes();
  const TimerHandle check =
      InvokeRepeating([this] { CheckIfPlaying(); }, kCheckDelay, kCheckPeriod);
  // Muted or paused, the check starts nothing: a resting game need not wake for it.
  engine().timers().WakeOnlyWhen(check, [this] { return !muted && !pausedBGM; });
  StartRoutine(MakeEffectsAfterFirstFrame());
}

void AudioManager::MakeClip(Sound& sound) {
  // A sound that has its clip, or has no maker, is left alone, so callers can call this before
  // every play.
  if (sound.clip || !sound.make) return;
  sound.clip = std::make_shared<const AudioClip>(sound.make());
  // The clip is made once; dropping the maker also frees whatever it captured.
  sound.make = nullptr;
  if (sound.source != nullptr) sound.source->SetClip(sound.clip);
}

Routine AudioManager::MakeEffectsAfterFirstFrame() {
  co_await Wait::EndOfFrame();
  co_await Wait::NextFrame();
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    // Tracks are left out because PlayBGM makes each one when its turn comes.
    if (!IsTrack(static_cast<int>(i))) MakeClip(sounds[i]);
  }
}

std::string_view AudioManager::ActiveSceneName() const {
  const Scene* active = engine().scenes().GetActiveScene();
  // With no active scene the empty name matches neither list, so no music is chosen.
  return active != nullptr ? std::string_view(active->name()) : std::string_view();
}

const Sound* AudioManager::CurrentTrack(std::string_view sceneName) const {
  int position = -1;
  const std::vector<int>* list = nullptr;
  if (sceneName == kMenuScene) {
    list = &menuBGM;
    position = currentMenuBGMIndex;
  } else if (sceneName == kGameScene) {
    list = &gameBGM;
    position = currentGameBGMIndex;
  }
  if (list == nullptr || !InList(*list, position)) return nullptr;
  const int index = (*list)[static_cast<std::size_t>(position)];
  // Checked against the table again, as the lists and the table are public and may be read before
  // OnCreate has trimmed them.
  return index >= 0 && static_cast<std::size_t>(index) < sounds.size()
             ? &sounds[static_cast<std::size_t>(index)]
             : nullptr;
}

bool AudioManager::IsPlayingBGM() const {
  const Sound* track = CurrentTrack(ActiveSceneName());
  // Looks only at the active scene's list, so after a scene change a track of the other list does
  // not count as playing.
  return track != nullptr && track->source != nullptr && track->source->isPlaying();
}

void AudioManager::PlayBGM() {
  const std::string_view scene = ActiveSceneName();
  std::vector<int>* list = nullptr;
  int* position = nullptr;
  if (scene == kMenuScene) {
    list = &menuBGM;
    position = &currentMenuBGMIndex;
  } else if (scene == kGameScene) {
    list = &gameBGM;
    position = &currentGameBGMIndex;
  }
  if (list == nullptr || list->empty()) return;
  int i = *position;
  // Both the start (-1) and the last position shuffle and begin at 0. With three tracks the
  // position runs -1, 0, 1, 2, then 0 again in a new order; a list of one stays at 0.
  if (i < 0 || i >= static_cast<int>(list->size()) - 1) {
    Util::ShuffleArray(*list);
    i = 0;
  } else {
    ++i;
  }
  *position = i;
  Sound& track = sounds[static_cast<std::size_t>((*list)[static_cast<std::size_t>(i)])];
  // Must come before Play, or a track not yet made would start without its clip.
  MakeClip(track);
  if (track.source != nullptr) track.source->Play();
}

void AudioManager::CheckIfPlaying() {
  if (!IsPlayingBGM() && !pausedBGM && !muted) PlayBGM();
}

void AudioManager::Play(std::string_view sound) {
  const auto found = std::find_if(sounds.begin(), sounds.end(),
                                  [sound](const Sound& entry) { return entry.name == sound; });
  if (found == sounds.end()) {
    LogWarning("Sound: " + std::string(sound) + " not found!");
    return;
  }
  // An effect asked for before the routine has reached it is made here, and the routine then skips
  // it.
  MakeClip(*found);
  if (found->source != nullptr) found->source->Play();
}

void AudioManager::MuteSounds(bool mute) {
  if (mute) {
    StoreInt("muted", 1);
    // Only the scene's current track is stopped; its list position stays, so unmuting goes on with
    // the next track.
    if (const Sound* track = CurrentTrack(ActiveSceneName()); track != nullptr && track->source) {
      track->source->Stop();
    }
  } else {
    // The check starts the next track within half a second.
    StoreInt("muted", 0);
  }
  muted = mute;
  if (preferences != nullptr) preferences->Save();
}

void AudioManager::SetMusicVolume(int volume) {
  // The clamped value is the one stored: 130 is kept as 100.
  musicVolume = std::clamp(volume, 0, 100);
  StoreInt("musicVolume", musicVolume);
  ApplyVolumes();
  if (preferences != nullptr) preferences->Save();
}

void AudioManager::SetEffectsVolume(int volume) {
  effectsVolume = std::clamp(volume, 0, 100);
  StoreInt("effectsVolume", effectsVolume);
  ApplyVolumes();
  if (preferences != nullptr) preferences->Save();
}

std::string AudioManager::PlayingTrackName() const {
  // Searches both lists whatever the active scene is, unlike IsPlayingBGM.
  for (const std::vector<int>* list : {&menuBGM, &gameBGM}) {
    for (int index : *list) {
      const Sound& track = sounds[static_cast<std::size_t>(index)];
      if (track.source != nullptr && track.source->isPlaying()) return track.name;
    }
  }
  return {};
}

void AudioManager::PlayEffect(const SceneManager& scenes, std::string_view sound) {
  SceneObject* holder = scenes.FindWithTag("AudioManager");
  auto* manager = holder != nullptr ? holder->GetComponent<AudioManager>() : nullptr;
  if (manager != nullptr) manager->Play(sound);
}

// Being in either list makes a sound music, which decides its volume setting and when its clip is
// made.
bool AudioManager::IsTrack(int index) const {
  return std::find(gameBGM.begin(), gameBGM.end(), index) != gameBGM.end() ||
         std::find(menuBGM.begin(), menuBGM.end(), index) != menuBGM.end();
}

void AudioManager::ApplyVolumes() {
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    Sound& sound = sounds[i];
    if (sound.source == nullptr) continue;
    const int share = IsTrack(static_cast<int>(i)) ? musicVolume : effectsVolume;
    // The player's percentage scales the sound's own volume: 0.5 at a setting of 80 plays at 0.4.
    sound.source->SetVolume(sound.volume * static_cast<float>(share) / 100.0f);
  }
}

void AudioManager::StoreInt(const char* key, int value) {
  if (preferences != nullptr) preferences->SetInt(key, value);
}

}  // namespace vantrel
