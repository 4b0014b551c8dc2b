/*
 * Runs a real game whose preferences file cannot be written and checks the label that tells the
 * player so. The notice polls Storage::SaveFailing after each frame, so a test first changes the
 * balance to cause a save, then steps, then looks for the label. Deleting the blocking file lets
 * the next save succeed and the label go.
 */
#include "app/save_failure_notice.h"

#include <fstream>

#include "flow_fixture.h"
#include "platform/log/log.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

// A data folder whose preferences cannot be written: a file stands where their folder
// should be, which stops root as well.
class SaveFailureNoticeTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    SetLogSink([](LogLevel, std::string_view) {});
    std::ofstream(blocker) << "in the way";
    preferences = std::make_unique<Preferences>(blocker / "preferences.txt");
    ASSERT_TRUE(
        Storage::Init(*preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
    Open(GameMode::TimeAttack);
  }
  void TearDown() override { ResetLogSink(); }

  void StepWithNotice(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      // The notice is no part of the harness, so it is run by hand once each frame has ended.
      notice.AfterFrame();
    }
  }

  const fs::path blocker = dir.path() / "blocker";
  SaveFailureNotice notice{harness.engine(), blocker, [] { return Storage::SaveFailing(); }};
};

TEST_F(SaveFailureNoticeTest, ShowsWhileSavesFailAndGoesWhenOneSucceeds) {
  StepWithNotice(5);
  EXPECT_EQ(harness.Find(SaveFailureNotice::kLabelName), nullptr);

  Currency::ChangeBalance(5);  // saves, and fails
  ASSERT_TRUE(Storage::SaveFailing());
  StepWithNotice();
  const auto text = harness.LabelText(SaveFailureNotice::kLabelName);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("could not be saved"), std::string::npos) << *text;
  EXPECT_NE(text->find(blocker.string()), std::string::npos) << *text;
  // It lies over the game and takes no clicks from it.
  ASSERT_TRUE(harness.ScreenPointOf(*harness.Find(SaveFailureNotice::kLabelName)));

  fs::remove(blocker);
  // The failed save kept its 5 in memory, so this change brings the balance to 10.
  Currency::ChangeBalance(5);  // the retry succeeds
  ASSERT_FALSE(Storage::SaveFailing());
  StepWithNotice();
  EXPECT_EQ(harness.Find(SaveFailureNotice::kLabelName), nullptr);
  EXPECT_EQ(Currency::GetBalance(), 10);
}

TEST_F(SaveFailureNoticeTest, FollowsTheGameIntoTheNextScene) {
  Currency::ChangeBalance(5);
  StepWithNotice();
  ASSERT_TRUE(harness.LabelText(SaveFailureNotice::kLabelName));
  const BoardController* first = &Board();
  Loader().WrapLoadScene(kGameSceneName, GameMode::TimeAttack);
  // Game() alone would be satisfied by the old scene, so the board's address must differ too.
  ASSERT_TRUE(harness.StepUntil([&] { return Game() && &Board() != first; }, 600));
  StepWithNotice();
  SceneObject* shown = harness.Find(SaveFailureNotice::kLabelName);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(&shown->scene(), harness.engine().scenes().GetActiveScene());
}

}  // namespace
}  // namespace vantrel::testing
