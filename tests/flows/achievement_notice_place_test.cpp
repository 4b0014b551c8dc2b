#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/power_ups.h"
#include "flow_fixture.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/recording_backend.h"
#include "platform/media/sdl_render_backend.h"
#include "shell/achievement_notice.h"
#include "shell/layout_shape.h"
#include "window_shape.h"

namespace vantrel::testing {
namespace {

// The software renderer at the window's size, for the real font's measures, under a list
// that keeps each frame's drawing; made before the fixture that draws through them.
struct RecordedScreen {
  explicit RecordedScreen(const WindowShape& window)
      : measure(SdlRenderBackend::CreateOffscreen(window.width, window.height).backend),
        frame(std::make_unique<RecordingBackend>(*measure)) {}
  std::unique_ptr<SdlRenderBackend> measure;
  std::unique_ptr<RecordingBackend> frame;
};

bool Overlap(const RectF& a, const RectF& b) {
  // A pixel of anti-aliasing either way is not an overlap.
  constexpr float kSlack = 1.0f;
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}

std::string Describe(const RectF& r) {
  return std::to_string(r.x) + ", " + std::to_string(r.y) + " (" + std::to_string(r.w) + " x " +
         std::to_string(r.h) + ")";
}

// The achievement notice covers neither what Overtime's gain writes on its way to the
// objective, nor the objective, nor any text of the end card, in either arrangement.
class AchievementNoticePlaceTest : private RecordedScreen,
                                   public FlowTest,
                                   public ::testing::WithParamInterface<WindowShape> {
 protected:
  AchievementNoticePlaceTest() : RecordedScreen(GetParam()), FlowTest(*frame) {}

  void SetUp() override {
    ASSERT_TRUE(measure);
    FlowTest::SetUp();
  }

  void Play(GameMode mode) {
    Open(mode);
    ASSERT_EQ(Loader().layoutShape, GetParam().shape);
    StepUntilBoardWaits();
  }

  RectF OutputRectOf(const SceneObject& object) const {
    return harness.engine().screen().ToOutput(PlaceOnCanvas(object).screenRect);
  }
  // The notice's card where it shows, or nothing.
  std::optional<RectF> NoticeCard() const {
    const SceneObject* card = harness.Find("AchievementNoticeCard");
    if (card == nullptr || !card->ActiveInTree()) return std::nullopt;
    return OutputRectOf(*card);
  }
  std::optional<std::string> NoticeText() const {
    return harness.LabelText("AchievementNoticeTxt");
  }

  struct DrawnText {
    std::string text;
    RectF bounds;
  };
  // Every text the last drawn frame wrote, with where it drew.
  std::vector<DrawnText> DrawnTexts() const {
    std::vector<DrawnText> out;
    const DrawList list = frame->List();
    for (const DrawCall& call : list.calls) {
      if (call.kind != DrawCall::Kind::Text) continue;
      const std::string_view text = list.TextOf(call);
      out.push_back(
          {std::string(text), frame->TextDrawnBounds(text, call.rect, call.rotation, call.style)});
    }
    return out;
  }

  // Steps `frames` frames; in each where the notice shows after the game's end, it covers no
  // text but its own, and it shows only once the end card has come to rest. Returns the
  // titles told after the end, in order.
  std::vector<std::string> WatchTheEnding(int frames) {
    std::vector<std::string> told;
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      const auto card = NoticeCard();
      if (!card || !Menu().finaleDone) continue;
      EXPECT_TRUE(Menu().finalScoreShown) << "the notice shows while the end card moves";
      const std::string own = NoticeText().value_or("");
      if (told.empty() || told.back() != own) told.push_back(own);
      for (const DrawnText& drawn : DrawnTexts()) {
        if (own.find(drawn.text) != std::string::npos) continue;
        EXPECT_FALSE(Overlap(*card, drawn.bounds))
            << "the notice at " << Describe(*card) << " covers \"" << drawn.text << "\" at "
            << Describe(drawn.bounds);
      }
    }
    return told;
  }

  // The fourth power-up ever used unlocks the set: its notice shows as Overtime's gain flies.
  void ExpectTheGainAndTheObjectiveFree(GameMode mode, const std::string& gain) {
    preferences->SetInt("powerUpsTried", 0b1101);
    PowerUps::ChangePowerUpLeft("overtimeLeft", 1);
    Play(mode);
    ASSERT_TRUE(harness.ClickButton("OTBtn"));
    const RectF objective = OutputRectOf(*harness.Find("ObjectiveTxt"));
    int together = 0;
    for (int i = 0; i < 90; ++i) {
      harness.Step();
      const auto card = NoticeCard();
      ASSERT_TRUE(card.has_value());
      EXPECT_FALSE(Overlap(*card, objective)) << "the notice covers the objective";
      for (const DrawnText& drawn : DrawnTexts()) {
        if (drawn.text != gain) continue;
        ++together;
        EXPECT_FALSE(Overlap(*card, drawn.bounds))
            << "frame " << i << ": the notice at " << Describe(*card) << " covers \"" << gain
            << "\" at " << Describe(drawn.bounds);
      }
    }
    EXPECT_GT(together, 30);
  }

  static std::string NoticeOf(std::string_view title) {
    return std::string(AchievementNotice::kHeading) + "\n" + std::string(title);
  }
};

TEST_P(AchievementNoticePlaceTest, DuringPlayItLeavesTurnsGainedAndTheObjectiveFree) {
  ExpectTheGainAndTheObjectiveFree(GameMode::LimitedTurns, "+2 turns");
}

TEST_P(AchievementNoticePlaceTest, DuringPlayItLeavesSecondsGainedAndTheObjectiveFree) {
  ExpectTheGainAndTheObjectiveFree(GameMode::TimeAttack, "+30 s");
}

// Unlocked as the clock runs out, they wait for the end card and stand clear of its texts.
TEST_P(AchievementNoticePlaceTest, AtTheEndTheyWaitForTheCardAndCoverNoneOfItsTexts) {
  Play(GameMode::TimeAttack);
  SafeMemory::SetInt("score", 25000);
  SafeMemory::SetInt("time", 5);
  const std::vector<std::string> told = WatchTheEnding(900);
  EXPECT_EQ(told, (std::vector<std::string>{NoticeOf("First Game"), NoticeOf("5000 Points"),
                                            NoticeOf("20000 Points")}));
}

// Unlocked by a power-up a second before the clock runs out, it shows during play; the end
// card takes its place and it is told again, whole, below the card.
TEST_P(AchievementNoticePlaceTest, OneOnShowAsTheGameEndsIsToldAgainBelowTheCard) {
  preferences->SetInt("powerUpsTried", 0b1110);  // all but Regenerate, in earlier games
  PowerUps::ChangePowerUpLeft("regenLeft", 1);
  Play(GameMode::TimeAttack);
  SafeMemory::SetInt("time", 10);
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  harness.Step();
  ASSERT_EQ(NoticeText(), NoticeOf("Toolbox"));
  const std::vector<std::string> told = WatchTheEnding(900);
  EXPECT_EQ(told, (std::vector<std::string>{NoticeOf("Toolbox"), NoticeOf("First Game")}));
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, AchievementNoticePlaceTest,
                         ::testing::Values(WindowShape{540, 960, LayoutShape::Portrait},
                                           WindowShape{1280, 720, LayoutShape::Landscape}));

}  // namespace
}  // namespace vantrel::testing
