/*
 * Checks sign-in, leaderboard scores and saved games that a local client keeps on disk in a
 * temporary folder. Requests return at once and their callbacks run on a later pump, so the
 * helpers issue a request, pump and return what the callback stored. Scores live in an SQLite
 * database and saved games in a folder beside it; some tests reach into both directly to damage,
 * lock or inspect them. The order is Activate, Authenticate and a pump, then requests, and a saved
 * game has to be opened before it is read or committed.
 */
#include "platform/services/local_game_services_client.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

using Status = SavedGameRequestStatus;
using Bytes = std::vector<std::uint8_t>;

class LocalGameServicesClientTest : public ::testing::Test {
 protected:
  // Activate has to come before Authenticate, or the answer is false. The optional tells "no
  // answer yet" from "refused", and the comparison with true fails for both.
  void SignIn(LocalGameServicesClient& client) {
    client.Activate(false);
    std::optional<bool> result;
    client.Authenticate([&](bool success) { result = success; });
    client.Pump();
    ASSERT_EQ(result, true);
  }

  // Opens `name` and pumps the answer.
  std::pair<Status, SavedGameMetadata> Open(LocalGameServicesClient& client,
                                            const std::string& name) {
    // Starts as a failure, so a Success can only have come from the callback. The callback writes
    // to this local by reference, which is why the pump has to happen before the helper returns.
    std::pair<Status, SavedGameMetadata> answer{Status::InternalError, {}};
    client.OpenWithAutomaticConflictResolution(name, DataSource::ReadCacheOrNetwork,
                                               ConflictResolutionStrategy::UseUnmerged,
                                               [&](Status status, SavedGameMetadata game) {
                                                 answer = {status, game};
                                               });
    client.Pump();
    return answer;
  }

  std::pair<Status, Bytes> Read(LocalGameServicesClient& client, const SavedGameMetadata& game) {
    std::pair<Status, Bytes> answer{Status::InternalError, {}};
    client.ReadBinaryData(game, [&](Status status, Bytes data) { answer = {status, data}; });
    client.Pump();
    return answer;
  }

  // Returns only the status and ignores the metadata handed back. The client closes the handle on
  // a successful commit, so a caller that wants to read or commit again needs a fresh Open.
  Status Commit(LocalGameServicesClient& client, const SavedGameMetadata& game,
                const SavedGameMetadataUpdate& update, Bytes data) {
    Status answer = Status::InternalError;
    client.CommitUpdate(game, update, std::move(data),
                        [&](Status status, SavedGameMetadata) { answer = status; });
    client.Pump();
    return answer;
  }

  // A new fixture is made for each test, so each starts with an empty folder. Clients are locals
  // of the test body and are gone before the folder is removed.
  testing::TempDataDir dir;
};

TEST_F(LocalGameServicesClientTest, SignInAnswersOnlyWhenPumped) {
  LocalGameServicesClient client(dir.path());
  client.Activate(false);
  std::optional<bool> result;
  client.Authenticate([&](bool success) { result = success; });
  EXPECT_FALSE(result.has_value());
  client.Pump();
  EXPECT_EQ(result, true);
}

TEST_F(LocalGameServicesClientTest, SignInBeforeSetUpFails) {
  LocalGameServicesClient client(dir.path());
  // Without Activate the request is still answered, with false and on the pump, so a caller
  // waiting for its callback is not left hanging.
  std::optional<bool> result;
  client.Authenticate([&](bool success) { result = success; });
  client.Pump();
  EXPECT_EQ(result, false);
}

TEST_F(LocalGameServicesClientTest, RequestsBeforeSignInFail) {
  LocalGameServicesClient client(dir.path());
  client.Activate(false);
  std::optional<bool> reported;
  client.ReportScore(10, "board", [&](bool success) { reported = success; });
  client.Pump();
  EXPECT_EQ(reported, false);
  EXPECT_EQ(Open(client, "VantrelSave").first, Status::AuthenticationError);
  // This handle is made by hand. A signed-in client answers such a handle with BadInputError, so
  // AuthenticationError here shows that sign-in is checked first.
  EXPECT_EQ(Read(client, {"VantrelSave", "", true}).first, Status::AuthenticationError);
  EXPECT_EQ(Commit(client, {"VantrelSave", "", true}, {}, {1}), Status::AuthenticationError);
  EXPECT_TRUE(client.TopScores("board", 10).empty());
}

TEST_F(LocalGameServicesClientTest, KeepsEveryScoreWithItsTimeBestFirstPerBoard) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  // The two clock readings enclose both the reports and the pump, so the check holds whichever of
  // them stamps the score.
  const auto before = std::chrono::system_clock::now();
  int answers = 0;
  // The repeated 300 must be kept as two entries, and 5,000,000,000 does not fit in 32 bits, whose
  // signed limit is 2,147,483,647.
  for (const std::int64_t score : {300LL, 900LL, 300LL, 5000000000LL}) {
    client.ReportScore(score, "time", [&](bool success) { answers += success ? 1 : 0; });
  }
  client.ReportScore(7000, "turns", nullptr);
  client.Pump();
  const auto after = std::chrono::system_clock::now();
  EXPECT_EQ(answers, 4);

  // A limit of 3 cuts the four scores to 5000000000, 900 and one of the two 300s; the limit of 10
  // further down returns all four.
  const auto top = client.TopScores("time", 3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].score, 5'000'000'000);
  EXPECT_EQ(top[1].score, 900);
  EXPECT_EQ(top[2].score, 300);
  // Cuts the bounds to whole milliseconds, the unit of reportedAtUnixMs. Compared at full
  // precision, a score stamped in the same millisecond as `before` could look too early.
  const auto ms = [](auto t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  };
  for (const auto& entry : top) {
    EXPECT_GE(entry.reportedAtUnixMs, ms(before));
    EXPECT_LE(entry.reportedAtUnixMs, ms(after));
  }
  EXPECT_EQ(client.TopScores("time", 10).size(), 4u);
  ASSERT_EQ(client.TopScores("turns", 10).size(), 1u);
}

TEST_F(LocalGameServicesClientTest, TheBestScoreAnswersWhenPumpedAfterTheReportsBeforeIt) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  std::vector<std::optional<std::int64_t>> answers;
  const auto ask = [&](const std::string& board) {
    client.LoadBestScore(board, [&](std::optional<std::int64_t> best) { answers.push_back(best); });
  };
  // Asked before the two reports but pumped together with them, this still answers nullopt, so
  // requests are served in the order they were made. The second question sees 900 and 300 and gets
  // 900. A board without scores and an overlong id both get nullopt instead of silence.
  ask("time");
  client.ReportScore(900, "time", nullptr);
  client.ReportScore(300, "time", nullptr);
  ask("time");
  ask("turns");
  ask(std::string(LocalGameServicesClient::kMaxLeaderboardIdLength + 1, 'x'));
  EXPECT_TRUE(answers.empty());
  client.Pump();
  EXPECT_EQ(answers, (std::vector<std::optional<std::int64_t>>{std::nullopt, 900, std::nullopt,
                                                               std::nullopt}));
}

TEST_F(LocalGameServicesClientTest, LeaderboardIdIsDataNotSql) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  // Pasted into a statement, this text would close the string early and drop the table. Treated as
  // a value it is only an odd board name: its score is found under the full text, the "plain"
  // board still has its own, and nothing is filed under "x".
  const std::string hostile = "x'); DROP TABLE scores; --";
  client.ReportScore(1, hostile, nullptr);
  client.ReportScore(2, "plain", nullptr);
  client.Pump();
  ASSERT_EQ(client.TopScores(hostile, 10).size(), 1u);
  EXPECT_EQ(client.TopScores("plain", 10).size(), 1u);
  EXPECT_TRUE(client.TopScores("x", 10).empty());
}

TEST_F(LocalGameServicesClientTest, EmptyOrOverlongLeaderboardIdIsRefused) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  // Exactly at the limit and accepted; one more character, or none at all, is refused. The answers
  // come back in the order of the reports.
  const std::string longest(LocalGameServicesClient::kMaxLeaderboardIdLength, 'b');
  std::vector<bool> answers;
  for (const std::string& id : {std::string(), longest + "b", longest}) {
    client.ReportScore(1, id, [&](bool success) { answers.push_back(success); });
  }
  client.Pump();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(client.TopScores(longest, 5).size(), 1u);
}

TEST_F(LocalGameServicesClientTest, ScoresSurviveARestart) {
  {
    // This client is destroyed at the end of the block, before the second one opens the same
    // folder, so the 42 can only have come from disk.
    LocalGameServicesClient client(dir.path());
    SignIn(client);
    client.ReportScore(42, "time", nullptr);
    client.Pump();
  }
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  ASSERT_EQ(client.TopScores("time", 1).size(), 1u);
  EXPECT_EQ(client.TopScores("time", 1)[0].score, 42);
}

// A damaged database costs neither the score nor the saved games: a new one takes the score.
TEST_F(LocalGameServicesClientTest, ADamagedDatabaseGivesWayToANewOne) {
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // the client first looks for its database.
  std::ofstream(dir.path() / "leaderboards.sqlite3") << "this is not a database, just text";
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  std::optional<bool> reported;
  client.ReportScore(5, "time", [&](bool success) { reported = success; });
  client.Pump();
  EXPECT_EQ(reported, true);
  EXPECT_EQ(client.TopScores("time", 10).size(), 1u);
  const auto [status, game] = Open(client, "VantrelSave");
  EXPECT_EQ(status, Status::Success);
}

// A score the database could not take is kept and written with the next report or retry.
TEST_F(LocalGameServicesClientTest, AScoreThatCouldNotBeRecordedWaitsForTheNextTry) {
  const std::filesystem::path database = dir.path() / "leaderboards.sqlite3";
  // A directory stands where the database file belongs. The one inside it also keeps it from being
  // removed the way a file or an empty directory could be.
  std::filesystem::create_directories(database / "in the way");  // not even root opens this
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  std::optional<bool> reported;
  client.ReportScore(5, "time", [&](bool success) { reported = success; });
  client.Pump();
  EXPECT_EQ(reported, false);
  EXPECT_TRUE(client.HasUnrecordedScores());
  // Returns whether nothing is left waiting: false here while the path is blocked, and true at the
  // end of the test, when there is nothing to write.
  EXPECT_FALSE(client.RetryUnrecordedScores());
  EXPECT_TRUE(client.HasUnrecordedScores());

  std::filesystem::remove_all(database);
  // Reporting the 7 also writes the 5 that was waiting, so both are on the board after one pump.
  client.ReportScore(7, "time", nullptr);
  client.Pump();
  EXPECT_FALSE(client.HasUnrecordedScores());
  const auto top = client.TopScores("time", 10);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].score, 7);
  EXPECT_EQ(top[1].score, 5);

  // Reports that are refused for what they are, not for the disk, are not kept.
  client.ReportScore(1, "", nullptr);
  EXPECT_FALSE(client.HasUnrecordedScores());
  EXPECT_TRUE(client.RetryUnrecordedScores());
}

// A database another process holds keeps the score in memory; the frames after it is let go
// record it without another report.
TEST_F(LocalGameServicesClientTest, AScoreHeldUpByALockIsRecordedOnALaterFrame) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  ASSERT_EQ(client.TopScores("time", 10).size(), 0u);  // the database exists
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "leaderboards.sqlite3").c_str(), &other), SQLITE_OK);
  // Takes the write lock on a second connection and holds it until the COMMIT, so the client
  // cannot write its score in the meantime.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::optional<bool> reported;
  client.ReportScore(5, "time", [&](bool success) { reported = success; });
  // Twice the retry interval, so that automatic retries also run into the lock and the score is
  // seen to survive them.
  for (int frame = 0; frame < 2 * LocalGameServicesClient::kRetryEveryPumps; ++frame) {
    client.Pump();
  }
  EXPECT_EQ(reported, false);
  EXPECT_TRUE(client.HasUnrecordedScores());

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // One interval is enough wherever the pump count stood, since a retry falls within any run of
  // that many pumps. Exactly one entry afterwards shows that the failed tries left no duplicates.
  for (int frame = 0; frame < LocalGameServicesClient::kRetryEveryPumps; ++frame) client.Pump();
  EXPECT_FALSE(client.HasUnrecordedScores());
  EXPECT_EQ(client.TopScores("time", 10).size(), 1u);
}

TEST_F(LocalGameServicesClientTest, TheDatabaseIsPrivateToTheUser) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  client.ReportScore(5, "time", nullptr);
  client.Pump();
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "leaderboards.sqlite3").c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits; 0600 lets the owner read and write
  // and gives nobody else access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A link planted at the saved games' folder, or at one game's, takes no file elsewhere.
TEST_F(LocalGameServicesClientTest, ACommitIsNeverWrittenThroughAPlantedLink) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  const std::filesystem::path elsewhere = dir.path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::filesystem::path games = dir.path() / LocalGameServicesClient::kSavedGamesFolder;
  // First the link takes the place of the whole saved games folder, then that of one game inside a
  // real folder. The long name is "VantrelSave" in hex, two digits to a byte: V is 56, a is 61, n
  // is 6e.
  for (const std::filesystem::path& link : {games, games / "56616e7472656c53617665"}) {
    SCOPED_TRACE(link);
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(elsewhere, link);
    const auto game = Open(client, "VantrelSave").second;
    EXPECT_EQ(Commit(client, game, {"Saved game at now", std::nullopt}, {1, 2}),
              Status::InternalError);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    // Removes the link itself and not its target, which leaves the path free for the real folder
    // that the second pass creates.
    std::filesystem::remove(link);
  }
}

TEST_F(LocalGameServicesClientTest, NeverWrittenSavedGameReadsEmpty) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  const auto [status, game] = Open(client, "VantrelSave");
  // Opening a name that has never been written is no error, and reading it succeeds with no bytes,
  // so a first run looks like an empty save.
  ASSERT_EQ(status, Status::Success);
  EXPECT_EQ(game.name, "VantrelSave");
  EXPECT_TRUE(game.isOpen);
  const auto [readStatus, data] = Read(client, game);
  EXPECT_EQ(readStatus, Status::Success);
  EXPECT_TRUE(data.empty());
}

TEST_F(LocalGameServicesClientTest, CommitKeepsDataDescriptionAndCoverAcrossRestart) {
  // The 0 and the 255 are there to show that data is kept as raw bytes: handled as a C string it
  // would end at the first one.
  const Bytes data = {0, 1, 2, 255};
  const Bytes cover = {0x89, 'P', 'N', 'G'};
  {
    LocalGameServicesClient client(dir.path());
    SignIn(client);
    const auto game = Open(client, "VantrelSave").second;
    EXPECT_EQ(Commit(client, game, {"Saved game at now", cover}, data), Status::Success);
  }
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  const auto [status, game] = Open(client, "VantrelSave");
  ASSERT_EQ(status, Status::Success);
  EXPECT_EQ(game.description, "Saved game at now");
  EXPECT_EQ(Read(client, game).second, data);
  // Reads the files directly, on the same folder the client uses, to see the cover that was
  // committed with the data.
  SavedGameFiles files(dir.path() / "saved_games");
  EXPECT_EQ(files.ReadCover("VantrelSave"), cover);
}

TEST_F(LocalGameServicesClientTest, CommitWithoutCoverKeepsTheOldOne) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  EXPECT_EQ(Commit(client, Open(client, "g").second, {"one", Bytes{1}}, {1}), Status::Success);
  // An absent cover means "leave it", while the description and the data are replaced each time.
  EXPECT_EQ(Commit(client, Open(client, "g").second, {"two", std::nullopt}, {2}), Status::Success);
  SavedGameFiles files(dir.path() / "saved_games");
  EXPECT_EQ(files.ReadCover("g"), Bytes{1});
  EXPECT_EQ(files.ReadDescription("g"), "two");
  EXPECT_EQ(files.ReadData("g"), Bytes{2});
}

TEST_F(LocalGameServicesClientTest, HandleIsClosedByCommitAndMustComeFromAnOpen) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  const auto game = Open(client, "VantrelSave").second;
  EXPECT_EQ(Commit(client, game, {}, {1}), Status::Success);
  // `game` is the test's own copy and is unchanged by the commit, so the refusal comes from the
  // client's record of what is open. The last line of the test reads {1}, so the refused {2} was
  // not written.
  EXPECT_EQ(Commit(client, game, {}, {2}), Status::BadInputError);
  EXPECT_EQ(Read(client, game).first, Status::BadInputError);
  // A handle that merely says it is open is refused: the flag does not stand in for an Open.
  EXPECT_EQ(Read(client, {"other", "", true}).first, Status::BadInputError);
  EXPECT_EQ(Read(client, Open(client, "VantrelSave").second).second, Bytes{1});
}

TEST_F(LocalGameServicesClientTest, NamesThatAreNotPlainAreRefusedAndTouchNothing) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  // Separators, a space, a non-ASCII letter and a zero byte are each refused, as are the empty
  // name and one of 101 characters. The explicit length of 4 keeps the zero byte, at which the
  // literal would otherwise end.
  const std::string bad[] = {"",
                             "../escape",
                             "a/b",
                             "/etc/passwd",
                             "name with space",
                             "caf\xC3\xA9",
                             std::string("nul\0", 4),
                             std::string(101, 'a')};
  for (const auto& name : bad) EXPECT_EQ(Open(client, name).first, Status::BadInputError) << name;
  // Looked at before the one valid Open below, so a folder found here could only come from a
  // refused name.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "saved_games"));
  EXPECT_EQ(Open(client, std::string(100, 'a')).first, Status::Success);
}

TEST_F(LocalGameServicesClientTest, SavedGameFolderIsTheHexOfItsName) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  EXPECT_EQ(Commit(client, Open(client, "A.b").second, {}, {7}), Status::Success);
  // Each byte of the name becomes two lowercase hex digits: "A" is 41, "." is 2e and "b" is 62.
  // Names that differ only in case therefore get different folders even where the file system
  // ignores case.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "saved_games" / "412e62" / "data.bin"));
}

TEST_F(LocalGameServicesClientTest, OversizedDataIsRefusedWrittenOrRead) {
  LocalGameServicesClient client(dir.path());
  SignIn(client);
  // One byte over the limit, the smallest size that has to be refused.
  const Bytes huge(SavedGameFiles::kMaxDataBytes + 1, 'x');
  EXPECT_EQ(Commit(client, Open(client, "g").second, {}, huge), Status::BadInputError);
  // Writes a valid save first, so that the folder and its data.bin exist for the stream below to
  // overwrite.
  EXPECT_EQ(Commit(client, Open(client, "g").second, {}, {1}), Status::Success);

  // A file grown beyond the limit behind the client's back is a failed read, not a huge one.
  std::ofstream(SavedGameFiles(dir.path() / "saved_games").FolderOf("g") / "data.bin",
                std::ios::binary)
      << std::string(SavedGameFiles::kMaxDataBytes + 1, 'x');
  EXPECT_EQ(Read(client, Open(client, "g").second).first, Status::InternalError);
}

TEST_F(LocalGameServicesClientTest, ScreensGoToTheHandlerWhenSignedIn) {
  LocalGameServicesClient client(dir.path());
  std::vector<GameServicesScreen> shown;
  // The request made before sign-in is dropped, not held back: after signing in, the handler
  // receives just the two later screens, in the order they were asked for and only on the pump.
  client.SetScreenHandler([&](GameServicesScreen screen) { shown.push_back(screen); });
  client.ShowLeaderboardsUI();
  client.Pump();
  EXPECT_TRUE(shown.empty());
  SignIn(client);
  client.ShowLeaderboardsUI();
  client.ShowAchievementsUI();
  EXPECT_TRUE(shown.empty());
  client.Pump();
  EXPECT_EQ(shown,
            (std::vector{GameServicesScreen::Leaderboards, GameServicesScreen::Achievements}));
}

}  // namespace
}  // namespace vantrel
