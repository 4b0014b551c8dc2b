#pragma once

#include <array>
#include <filesystem>

#include "app/user_folders.h"

namespace vantrel {

class Preferences;

// The keys of the plain settings, which live in the settings file, apart from the save data.
inline constexpr std::array<const char*, 5> kPlainSettingKeys = {
    "muted", "musicVolume", "effectsVolume", "reducedMotion", "hint"};

// An install from before the three folders kept the analytics log (and the one before it)
// in the data folder: they move to the state folder, once, by MoveFileBetweenFolders. The
// folder the log is written to this run: the state folder, or, while the log could not be
// moved, the data folder where it still lies (the next start tries again). Each move that
// fails is logged as a warning.
std::filesystem::path MoveAnalyticsLog(const UserFolders& folders);

// Copies into `settings` the plain settings that `saveData` holds and `settings` lacks (an
// older install kept them among the save data); a key both hold keeps the settings' value.
// In memory only.
void CopyPlainSettings(const Preferences& saveData, Preferences& settings);

// CopyPlainSettings, then the settings saved; only once they are saved do the keys leave the
// save data (in memory, so they go from its file at its next save). When the settings cannot
// be saved the save data keeps its keys and the game plays on with the copies: nothing lost.
void MovePlainSettings(Preferences& saveData, Preferences& settings);

}  // namespace vantrel
