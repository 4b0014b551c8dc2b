/*
 * Checks where the game's data, config and state folders lie, how they are created and locked, and
 * how files from an older layout are moved into them. The first test resolves paths from made-up
 * lookups and touches no disk. The others share a fixture whose HOME is a temporary folder: they
 * prepare the folders there, put files in place, run a move and then look at both the old and the
 * new place. A move that fails must leave the old copy usable.
 */
#include "app/user_folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/user_folders_move.h"
#include "platform/prefs/preferences.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Covers the order of choice: a folder named on the command line or by the environment replaces
// all three places, then come the absolute XDG values, then the defaults under HOME.
TEST(UserFolders, TheXdgPlacesOrOneNamedFolderForAllThree) {
  DataDirLookup xdg;
  xdg.xdgDataHome = "/d";
  xdg.xdgConfigHome = "/c";
  xdg.xdgStateHome = "/s";
  xdg.home = "/home/u";
  DataDirLookup home;
  home.home = "/home/u";
  // Relative XDG values are not valid and are passed over.
  DataDirLookup relative = home;
  relative.xdgConfigHome = "rel/c";
  relative.xdgStateHome = "rel/s";
  // Starts from the full XDG set, so the case shows that the named folder wins over values that
  // would do by themselves.
  DataDirLookup named = xdg;
  named.commandLineDir = fs::path("/cli");
  DataDirLookup fromEnvironment = xdg;
  fromEnvironment.vantrelDataDir = "/env";
  const struct {
    DataDirLookup lookup;
    UserFolders expected;
  } cases[] = {
      {xdg, {"/d/vantrel", "/c/vantrel", "/s/vantrel"}},
      {home,
       {"/home/u/.local/share/vantrel", "/home/u/.config/vantrel", "/home/u/.local/state/vantrel"}},
      {relative,
       {"/home/u/.local/share/vantrel", "/home/u/.config/vantrel", "/home/u/.local/state/vantrel"}},
      {named, {"/cli", "/cli", "/cli"}},
      {fromEnvironment, {"/env", "/env", "/env"}},
  };
  for (const auto& c : cases) {
    const UserFoldersResult result = ResolveUserFolders(c.lookup);
    ASSERT_TRUE(result.folders) << result.error;
    EXPECT_EQ(result.folders->data, c.expected.data);
    EXPECT_EQ(result.folders->config, c.expected.config);
    EXPECT_EQ(result.folders->state, c.expected.state);
  }
  // Three equal paths count once, so code that walks Distinct() does not prepare or lock the same
  // folder twice.
  EXPECT_EQ(ResolveUserFolders(named).folders->Distinct(), std::vector<fs::path>{"/cli"});
  EXPECT_EQ(ResolveUserFolders(xdg).folders->Distinct().size(), 3u);
  // Without HOME only a named folder will do.
  DataDirLookup dataOnly;
  dataOnly.xdgDataHome = "/d";
  // With XDG data alone, config and state have no place to go; the error must point the player to
  // the option that helps.
  EXPECT_NE(ResolveUserFolders(dataOnly).error.find("--data-dir"), std::string::npos);
}

class UserFoldersOnDisk : public ::testing::Test {
 protected:
  // Sets HOME and nothing else, so the folders come out as three different ones below the
  // temporary folder.
  DataDirLookup Lookup() const {
    DataDirLookup lookup;
    lookup.home = dir_.string();
    return lookup;
  }
  UserFolders Prepared() const {
    const UserFoldersResult result = PrepareUserFolders(Lookup());
    EXPECT_TRUE(result.folders) << result.error;
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded above and empty paths are handed on.
    return result.folders.value_or(UserFolders{});
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testing::TempDataDir temp_;
  // Initialised from temp_, so it has to stay declared after it: members are built in the order of
  // their declaration.
  const fs::path dir_ = temp_.path();
};

// Holding is all or nothing: either the three folders are locked together, or the result has an
// error and no locks.
TEST_F(UserFoldersOnDisk, EachFolderIsMadePrivateAndHeldWhole) {
  const UserFolders folders = Prepared();
  for (const fs::path& folder : folders.Distinct()) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    // Masks out the special bits and compares the rest with 0700: full rights for the owner, none
    // for group or others.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  }
  {
    // The inner block ends this hold before the loop below takes the same folders one at a time.
    const UserFoldersLock held = HoldUserFolders(folders);
    ASSERT_TRUE(held.error.empty()) << held.error;
    EXPECT_EQ(held.locks.size(), 3u);
  }
  // Another holder of any one of them keeps a second game out.
  for (const fs::path& folder : folders.Distinct()) {
    // Stays in scope to the end of the pass, so the folder is taken while HoldUserFolders tries
    // all three.
    FolderLockResult other = FolderLock::Acquire(folder);
    ASSERT_TRUE(other.lock);
    const UserFoldersLock refused = HoldUserFolders(folders);
    EXPECT_TRUE(refused.busy) << folder;
    EXPECT_EQ(refused.error, AnotherGameUses(folder));
    // Locks won before the busy folder was reached must not be kept, or a refused start would
    // still block the others.
    EXPECT_TRUE(refused.locks.empty());
  }
}

// MoveAnalyticsLog returns the folder in which the log is to be used from then on. The current
// file and its ".1" companion move together, and a second call with nothing to move gives the same
// answer.
TEST_F(UserFoldersOnDisk, TheAnalyticsLogOfAnOlderInstallMovesToTheStateFolderOnce) {
  const UserFolders folders = Prepared();
  std::ofstream(folders.data / "analytics.jsonl") << "{\"new\":1}\n";
  std::ofstream(folders.data / "analytics.jsonl.1") << "{\"old\":1}\n";
  EXPECT_EQ(MoveAnalyticsLog(folders), folders.state);
  EXPECT_EQ(Read(folders.state / "analytics.jsonl"), "{\"new\":1}\n");
  EXPECT_EQ(Read(folders.state / "analytics.jsonl.1"), "{\"old\":1}\n");
  EXPECT_FALSE(fs::exists(folders.data / "analytics.jsonl"));
  EXPECT_FALSE(fs::exists(folders.data / "analytics.jsonl.1"));
  // Nothing left to move: the state folder it is.
  EXPECT_EQ(MoveAnalyticsLog(folders), folders.state);
  // One folder for all: nothing moves.
  const UserFolders single{folders.data, folders.data, folders.data};
  // Source and target are the same folder here, so the file must survive the call.
  std::ofstream(folders.data / "analytics.jsonl") << "{\"here\":1}\n";
  EXPECT_EQ(MoveAnalyticsLog(single), folders.data);
  EXPECT_TRUE(fs::exists(folders.data / "analytics.jsonl"));
}

TEST_F(UserFoldersOnDisk, ALogThatCannotMoveStaysInUseWhereItIs) {
  const UserFolders folders = Prepared();
  std::ofstream(folders.data / "analytics.jsonl") << "{\"mine\":1}\n";
  // Something stands in the way at the new place.
  fs::create_directory(folders.state / "analytics.jsonl");
  // The old folder is returned, so logging goes on in the file that still holds the earlier lines.
  EXPECT_EQ(MoveAnalyticsLog(folders), folders.data);
  EXPECT_EQ(Read(folders.data / "analytics.jsonl"), "{\"mine\":1}\n");
  EXPECT_TRUE(fs::is_directory(folders.state / "analytics.jsonl"));
}

// Moves the plain keys out of the save data and leaves "balance" behind. Where both sides have a
// key, the settings win: "hint" ends as 1, not 0, and the old copy is removed all the same.
TEST_F(UserFoldersOnDisk, PlainSettingsLeaveTheSaveDataOnlyOnceTheyAreSaved) {
  const UserFolders folders = Prepared();
  Preferences saveData(folders.data / kPreferencesFileName);
  saveData.SetString("balance", "cipher");
  saveData.SetInt("muted", 1);
  saveData.SetInt("musicVolume", 40);
  saveData.SetInt("hint", 0);
  Preferences settings(folders.config / kPlayerSettingsFileName);
  settings.SetInt("hint", 1);  // the settings' own value wins
  MovePlainSettings(saveData, settings);
  EXPECT_EQ(settings.GetInt("muted"), 1);
  EXPECT_EQ(settings.GetInt("musicVolume"), 40);
  EXPECT_EQ(settings.GetInt("hint"), 1);
  for (const char* key : {"muted", "musicVolume", "hint"}) EXPECT_FALSE(saveData.HasKey(key));
  EXPECT_EQ(saveData.GetString("balance"), "cipher");
  // Reads the file through a second object, since the first would give its values from memory even
  // if nothing had been written.
  Preferences reread(settings.FilePath());
  ASSERT_EQ(reread.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  EXPECT_EQ(reread.GetInt("musicVolume"), 40);
  EXPECT_EQ(reread.GetInt("muted"), 1);
}

// The keys may leave the save data only after the settings have reached the disk; here that save
// fails, so "muted" must be found on both sides.
TEST_F(UserFoldersOnDisk, SettingsThatCannotBeSavedStayAmongTheSaveData) {
  const UserFolders folders = Prepared();
  Preferences saveData(folders.data / kPreferencesFileName);
  saveData.SetInt("muted", 1);
  // A file where the settings' folder would be: no save can go there, not even as root.
  std::ofstream(dir_ / "blocked") << "x";
  Preferences settings(dir_ / "blocked" / kPlayerSettingsFileName);
  MovePlainSettings(saveData, settings);
  EXPECT_EQ(saveData.GetInt("muted"), 1);
  // The game plays on with the copy.
  EXPECT_EQ(settings.GetInt("muted"), 1);
}

}  // namespace
}  // namespace vantrel
