/*
 * Checks how the five cloud keys travel between the local store and a saved game, and what sign-in
 * and failed requests do on the way. A test signs in, calls SaveData or TryLoadCloudSave, and then
 * pumps the client, because requests are answered only while it is pumped. Results are read from
 * SafeMemory for the values in play, from Storage for the enciphered ones, and from what the
 * client and the analytics recorder have noted. The manager keeps its state in statics, so the
 * process state is reset before and after each test.
 */
#include "persistence/play_services_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/local_game_services_client.h"
#include "platform/services/scripted_game_services_client.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Status = SavedGameRequestStatus;

// The folder comes from the environment if set, else from the path compiled in. A file that is
// missing or empty fails the test but still returns, so the caller goes on with no bytes.
Bytes Fixture(const std::string& name) {
  const char* root = std::getenv("VANTREL_SOURCE_DIR");
  std::ifstream in(
      std::string(root ? root : VANTREL_TEST_SOURCE_DIR) + "/tests/fixtures/cloud-copy/" + name,
      std::ios::binary);
  Bytes bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
  return bytes;
}

// The entries of cloud-copy/a_five_keys_cipher.bin: 20, 2, 0, 1 and 3 under the example settings.
const StringMap kFiveKeys = {{"balance", "Fzn9r/UsSEJp6+e8eaB/hw=="},
                             {"bombLeft", "GYJvdiIwKgkxbVU7bGhJ6g=="},
                             {"regenLeft", "y9SITSWyqkvfVyDLcq5zHw=="},
                             {"overtimeLeft", "KVJqweUIvK3QpP+6pIkoHw=="},
                             {"wrongMoveLeft", "p/i9A9occy9/d8/n9TDjkA=="}};

// The tests only compare these bytes with what arrives in the saved game; no picture is decoded
// from them.
const Bytes kCover = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

class PlayServicesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProcessState();
    StartInstall();
  }
  void TearDown() override { testing::ResetProcessState(); }

  // A fresh install in its own data folder, connected to the scripted client.
  void StartInstall() {
    // Some tests call this again to play another install: the new folder holds no file, so no
    // stored value carries over.
    dir = std::make_unique<testing::TempDataDir>();
    preferences = std::make_unique<Preferences>(dir->path() / "preferences.txt");
    ASSERT_TRUE(
        Storage::Init(*preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
    // No test stores or restores -7, so finding it later proves that the value in memory was left
    // alone.
    for (const char* key : PlayServicesManager::kCloudKeys) SafeMemory::SetInt(key, -7);
    // The manager gets the addresses of client and analytics, and a callback that copies the cover
    // when it is called. A test may therefore change any of them after this point.
    PlayServicesManager::Connect(
        {&client, &analytics, preferences.get(), [this] { return cover; }});
  }

  void SignIn() {
    // Init only starts the sign-in; the answer, and with it the authenticated state, comes with
    // the pump.
    PlayServicesManager::Init();
    client.PumpAll();
    ASSERT_TRUE(PlayServicesManager::authenicated);
  }

  // Writes to Storage alone, with no commit and no change to SafeMemory. The values in memory thus
  // stay at -7 until a restore sets them.
  void StoreLocal(std::int32_t balance, std::int32_t bombs) {
    Storage::SetSafeInt("balance", balance);
    Storage::SetSafeInt("bombLeft", bombs);
  }

  // The order is that of kCloudKeys: balance, bombs, regenerate, overtime, wrong move.
  std::vector<std::int32_t> InMemory() const {
    std::vector<std::int32_t> values;
    for (const char* key : PlayServicesManager::kCloudKeys)
      values.push_back(SafeMemory::GetInt(key));
    return values;
  }

  std::vector<std::int32_t> Stored() const {
    std::vector<std::int32_t> values;
    // -1 marks a key that is absent or holds an empty text, as opposed to a stored 0.
    for (const char* key : PlayServicesManager::kCloudKeys)
      values.push_back(Storage::GetSafeInt(key, -1));
    return values;
  }

  std::unique_ptr<testing::TempDataDir> dir;
  std::unique_ptr<Preferences> preferences;
  ScriptedGameServicesClient client;
  AnalyticsRecorder analytics;
  Bytes cover = kCover;
};

TEST_F(PlayServicesManagerTest, InitSetsUpOnceAndSignsIn) {
  PlayServicesManager::Init();
  EXPECT_TRUE(PlayServicesManager::initialized);
  EXPECT_TRUE(PlayServicesManager::isSigningIn);
  EXPECT_FALSE(PlayServicesManager::authenicated);
  client.PumpAll();
  EXPECT_FALSE(PlayServicesManager::isSigningIn);
  EXPECT_TRUE(PlayServicesManager::authenicated);

  // Neither a second Init nor a direct SignIn may repeat the work once signed in, so the counts
  // below stay at 1.
  PlayServicesManager::Init();
  PlayServicesManager::SignIn();
  EXPECT_EQ(client.activateCount, 1);
  EXPECT_TRUE(client.debugLogging);
  EXPECT_EQ(client.signInRequests, 1);
}

TEST_F(PlayServicesManagerTest, FailedSignInLeavesCloudOperationsIdle) {
  client.signInSucceeds = false;
  PlayServicesManager::Init();
  client.PumpAll();
  EXPECT_FALSE(PlayServicesManager::isSigningIn);
  EXPECT_FALSE(PlayServicesManager::authenicated);
  PlayServicesManager::SaveData();
  PlayServicesManager::TryLoadCloudSave();
  EXPECT_TRUE(client.opens.empty());
  EXPECT_TRUE(analytics.events.empty());
  // Saving and loading after the failure do not try to sign in again by themselves.
  EXPECT_EQ(client.signInRequests, 1);
}

TEST_F(PlayServicesManagerTest, CloudOperationsBeforeSignInDoNothing) {
  PlayServicesManager::SaveData();
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();
  EXPECT_TRUE(client.opens.empty());
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(PlayServicesManagerTest, SaveDataUploadsTheStoredTextsInOrder) {
  SignIn();
  StoreLocal(20, 2);
  PlayServicesManager::SaveData();
  client.PumpAll();

  ASSERT_EQ(client.opens.size(), 1u);
  EXPECT_EQ(client.opens[0].name, "VantrelSave");
  EXPECT_EQ(client.opens[0].source, DataSource::ReadCacheOrNetwork);
  EXPECT_EQ(client.opens[0].strategy, ConflictResolutionStrategy::UseUnmerged);
  ASSERT_EQ(client.commits.size(), 1u);
  const auto& commit = client.commits[0];
  EXPECT_EQ(commit.game.name, "VantrelSave");
  EXPECT_EQ(PlayServicesManager::metaData.name, "VantrelSave");
  const StringMapReadResult copy = Util::ByteArrayToDict(commit.data);
  ASSERT_TRUE(copy.map) << copy.error;
  // The three keys that were never stored are sent with empty texts instead of being left out.
  const StringMap expected = {{"balance", Storage::Get("balance")},
                              {"bombLeft", Storage::Get("bombLeft")},
                              {"regenLeft", ""},
                              {"overtimeLeft", ""},
                              {"wrongMoveLeft", ""}};
  EXPECT_EQ(*copy.map, expected);
  // 16 bytes in Base64 make 24 characters. This also shows that the expected balance above is a
  // real cipher text and not an empty one.
  EXPECT_EQ(Storage::Get("balance").size(), 24u);
  ASSERT_TRUE(commit.update.description);
  EXPECT_EQ(commit.update.description->rfind("Saved game at ", 0), 0u);
  EXPECT_EQ(commit.update.coverImagePng, kCover);
  // A successful commit sets balanceChange to 0; after a failed one the key is not written at all.
  EXPECT_TRUE(preferences->HasKey("balanceChange"));
  EXPECT_EQ(Storage::GetSafeInt("balanceChange", -1), 0);
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(PlayServicesManagerTest, SaveDataWritesTheReferenceBytesForTheSameTexts) {
  SignIn();
  // Put into the preferences directly, past the enciphering of Storage, so that the upload can be
  // compared byte for byte with the reference file.
  for (const auto& [key, text] : kFiveKeys) preferences->SetString(key, text);
  PlayServicesManager::SaveData();
  client.PumpAll();
  ASSERT_EQ(client.commits.size(), 1u);
  EXPECT_EQ(client.commits[0].data, Fixture("a_five_keys_cipher.bin"));
}

TEST_F(PlayServicesManagerTest, NoScreenCaptureMeansNoCover) {
  // Clearing it after Connect is enough, as the callback reads the field at the time of saving.
  cover.clear();
  SignIn();
  PlayServicesManager::SaveData();
  client.PumpAll();
  ASSERT_EQ(client.commits.size(), 1u);
  EXPECT_FALSE(client.commits[0].update.coverImagePng.has_value());
}

TEST_F(PlayServicesManagerTest, FailedCommitChangesNothingAndReportsNothing) {
  SignIn();
  client.commitStatus = Status::InternalError;
  PlayServicesManager::SaveData();
  client.PumpAll();
  // The client notes the commit even though it answers with an error. Unlike a failed open or
  // read, this failure sends no event.
  EXPECT_EQ(client.commits.size(), 1u);
  EXPECT_FALSE(preferences->HasKey("balanceChange"));
  EXPECT_TRUE(analytics.events.empty());
}

struct FailureCase {
  const char* name;
  bool restore;   // TryLoadCloudSave, else SaveData
  bool failOpen;  // else the read fails
  const char* message;
};

// Four cases with four statuses make 16 runs, each on a fresh install. Saving also reads the saved
// game between opening and committing it, which is why it has a read case too.
TEST_F(PlayServicesManagerTest, EachFailedRequestSendsOneDebugErrorAndChangesNothing) {
  const FailureCase cases[] = {
      {"restore/open", true, true, "Saved game request failed on trying to save"},
      {"restore/read", true, false, "Saved game request failed on trying to update local data"},
      {"save/open", false, true, "Saved game request failed on trying to update"},
      {"save/read", false, false, "Saved game request failed on trying to update cloud data"},
  };
  const Status statuses[] = {Status::TimeoutError, Status::InternalError,
                             Status::AuthenticationError, Status::BadInputError};
  for (const auto& c : cases) {
    for (const Status status : statuses) {
      const std::string label = std::string(c.name) + " " + ToText(status);
      StartInstall();
      // Assigned in place, so the address held by the manager stays valid while the notes and
      // statuses of the last run are cleared.
      client = ScriptedGameServicesClient{};
      SignIn();
      StoreLocal(5, 1);
      // A good copy is on offer, so only the failed request can be the reason that nothing
      // changes.
      client.savedData = Fixture("a_five_keys_cipher.bin");
      (c.failOpen ? client.openStatus : client.readStatus) = status;
      // The recorder is shared by all runs, and the count of one event below holds only if it
      // starts empty.
      analytics.events.clear();

      if (c.restore)
        PlayServicesManager::TryLoadCloudSave();
      else
        PlayServicesManager::SaveData();
      client.PumpAll();

      ASSERT_EQ(analytics.events.size(), 1u) << label;
      EXPECT_EQ(analytics.events[0], AnalyticsEvent(ErrorEvent{ErrorSeverity::Debug, c.message}))
          << label;
      // A failed open ends the operation before the read is requested.
      EXPECT_EQ(client.reads.size(), c.failOpen ? 0u : 1u) << label;
      EXPECT_TRUE(client.commits.empty()) << label;
      EXPECT_EQ(Stored(), (std::vector<std::int32_t>{5, 1, -1, -1, -1})) << label;
      EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{-7, -7, -7, -7, -7})) << label;
      EXPECT_FALSE(preferences->HasKey("balanceChange")) << label;
    }
  }
}

TEST_F(PlayServicesManagerTest, RestoreReplacesLocalValuesWithoutSaving) {
  SignIn();
  StoreLocal(500, 9);
  // Puts 500 on disk, so that the end of the test can tell whether the restore has saved over it.
  Storage::Commit();
  client.savedData = Fixture("a_five_keys_cipher.bin");
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();

  // kCloudKeys order: balance, bombLeft, regenLeft, overtimeLeft, wrongMoveLeft.
  EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{20, 2, 0, 1, 3}));
  EXPECT_EQ(Stored(), (std::vector<std::int32_t>{20, 2, 0, 1, 3}));
  for (const auto& [key, text] : kFiveKeys) EXPECT_EQ(Storage::Get(key), text) << key;
  EXPECT_EQ(PlayServicesManager::metaData.name, "VantrelSave");
  EXPECT_TRUE(analytics.events.empty());

  Preferences onDisk(preferences->FilePath());
  onDisk.Load();
  // Storage now reads from the separately loaded file, so the checks of the restored values have
  // to come before this. The 500 found there shows that the restore changed only the values held
  // in memory.
  Storage::Init(onDisk, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!");
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 500);
}

TEST_F(PlayServicesManagerTest, MissingKeyResetsThatValueToZero) {
  SignIn();
  StoreLocal(500, 9);
  StringMap withoutBombs = kFiveKeys;
  // The second entry is bombLeft.
  withoutBombs.erase(withoutBombs.begin() + 1);
  client.savedData = *Util::DictionaryToByteArray(withoutBombs);
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();
  EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{20, 0, 0, 1, 3}));
  EXPECT_EQ(Stored(), (std::vector<std::int32_t>{20, 0, 0, 1, 3}));
  // The missing key is stored as an enciphered 0, not as an empty text.
  EXPECT_EQ(Storage::Get("bombLeft").size(), 24u);
}

TEST_F(PlayServicesManagerTest, EmptyMapResetsEveryValue) {
  SignIn();
  StoreLocal(500, 9);
  // This is a readable map without entries, so every key counts as missing. A saved game with no
  // bytes at all is another case and changes nothing.
  client.savedData = Fixture("c_empty.bin");
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();
  EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
  EXPECT_EQ(Stored(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST_F(PlayServicesManagerTest, TextThatDoesNotDecipherIsKeptButCountsAsZero) {
  SignIn();
  StringMap copy = kFiveKeys;
  // Only this entry is spoiled. It is stored as it came and gives 0 in memory, while the bombs
  // beside it still restore to 2.
  copy[0].second = "not a cipher text";
  client.savedData = *Util::DictionaryToByteArray(copy);
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();
  EXPECT_EQ(Storage::Get("balance"), "not a cipher text");
  EXPECT_EQ(SafeMemory::GetInt("balance"), 0);
  EXPECT_EQ(SafeMemory::GetInt("bombLeft"), 2);
}

TEST_F(PlayServicesManagerTest, EmptyOrDamagedSavedGameChangesNothing) {
  const Bytes truncated = Fixture("neg_truncated_half.bin");
  // No bytes, half a copy, four stray bytes and a long run of 0xFF: each must be turned down as a
  // whole before any key is touched.
  const Bytes cases[] = {{}, truncated, {0, 1, 2, 3}, Bytes(4096, 0xFF)};
  for (const Bytes& data : cases) {
    StartInstall();
    client = ScriptedGameServicesClient{};
    SignIn();
    StoreLocal(5, 1);
    client.savedData = data;
    int warnings = 0;
    // The sink counts into a local variable by reference, so it has to be removed before the loop
    // body ends.
    SetLogSink([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    PlayServicesManager::TryLoadCloudSave();
    client.PumpAll();
    ResetLogSink();
    // A saved game without data is normal and passes silently; damaged data gives exactly one
    // warning.
    EXPECT_EQ(warnings, data.empty() ? 0 : 1) << data.size();
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{5, 1, -1, -1, -1})) << data.size();
    EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{-7, -7, -7, -7, -7})) << data.size();
    EXPECT_TRUE(analytics.events.empty());
  }
}

TEST_F(PlayServicesManagerTest, CopyFromOneInstallRestoresOnAnother) {
  SignIn();
  StoreLocal(20, 2);
  PlayServicesManager::SaveData();
  client.PumpAll();
  // Copied out here because the client that holds the upload is replaced below.
  const Bytes uploaded = client.savedData;

  StartInstall();
  client = ScriptedGameServicesClient{};
  client.savedData = uploaded;
  SignIn();
  // Different from the uploaded 20 and 2, so that the values found afterwards must come from the
  // copy.
  StoreLocal(3, 7);
  PlayServicesManager::TryLoadCloudSave();
  client.PumpAll();
  EXPECT_EQ(InMemory(), (std::vector<std::int32_t>{20, 2, 0, 0, 0}));
  // Keys never stored on the first install travel as empty texts and stay empty.
  EXPECT_EQ(Stored(), (std::vector<std::int32_t>{20, 2, -1, -1, -1}));
}

TEST_F(PlayServicesManagerTest, RoundTripThroughTheLocalClientsSavedGame) {
  LocalGameServicesClient local(dir->path());
  // Connecting again swaps the scripted client for one that keeps its saved games in files under
  // the test folder.
  PlayServicesManager::Connect({&local, &analytics, preferences.get(), [this] { return cover; }});
  PlayServicesManager::Init();
  local.Pump();
  ASSERT_TRUE(PlayServicesManager::authenicated);
  StoreLocal(42, 4);
  PlayServicesManager::SaveData();
  // Saving has one request more than restoring, the commit, hence four pumps here against three
  // below.
  for (int i = 0; i < 4; ++i) local.Pump();
  EXPECT_EQ(Storage::GetSafeInt("balanceChange", -1), 0);

  // Overwrites the saved values, so 42 and 4 can come back only through the saved game.
  StoreLocal(1, 1);
  PlayServicesManager::TryLoadCloudSave();
  for (int i = 0; i < 3; ++i) local.Pump();
  EXPECT_EQ(Stored(), (std::vector<std::int32_t>{42, 4, -1, -1, -1}));
  EXPECT_EQ(SafeMemory::GetInt("balance"), 42);
  // Reads the cover from the folder itself, without the client, to show that it reached the disk.
  EXPECT_EQ(SavedGameFiles(dir->path() / "saved_games").ReadCover("VantrelSave"), kCover);
  EXPECT_TRUE(analytics.events.empty());
}

}  // namespace
}  // namespace vantrel
