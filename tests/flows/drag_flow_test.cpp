#include "flow_fixture.h"

namespace vantrel::testing {
namespace {

class DragFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
  }

  bool TilesOnTheirCells() const {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const Vector3 p = Tiles().activeTileObjects()[x][y]->transform().localPosition();
        if (p.x != static_cast<float>(x) || p.y != static_cast<float>(y)) return false;
        if (Shown(x, y) != Digit(x, y)) return false;
      }
    }
    return true;
  }
};

TEST_F(DragFlowTest, ADragThatCompletesASequenceRunsTheCascadeAndCountsATurn) {
  Load(MakeKnownBoard(true));
  // Column 2 down by one cell, grabbed in the middle: 7 8 9 along row 0.
  Drag(2, 3, true, -1.0f, 6);
  EXPECT_TRUE(Board().isDestroying());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
  EXPECT_FALSE(Tiles().activeTileObjects()[0][0]->GetComponent<BoxCollider>()->enabled());

  StepUntilBoardWaits();
  EXPECT_GT(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  EXPECT_TRUE(TilesOnTheirCells());
  EXPECT_TRUE(MatchFinder::FindMatchingTiles(Board().boardLogic()->activeTiles).empty());
}

TEST_F(DragFlowTest, ADragThatCompletesNothingSlidesBackAtOnce) {
  Load(MakeKnownBoard(false));
  const auto before = Board().boardLogic()->activeTiles;
  const auto objects = Tiles().activeTileObjects();
  Drag(3, 5, false, 1.0f, 6);

  EXPECT_FALSE(Board().isDestroying());
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
  EXPECT_EQ(Tiles().activeTileObjects(), objects);
  EXPECT_TRUE(TilesOnTheirCells());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
  EXPECT_TRUE(Tiles().activeTileObjects()[0][0]->GetComponent<BoxCollider>()->enabled());
}

TEST_F(DragFlowTest, AWholeTurnOfTheLineChangesNothing) {
  Load(MakeKnownBoard(true));
  const auto before = Board().boardLogic()->activeTiles;
  const auto objects = Tiles().activeTileObjects();
  // Seven cells to the right, a tile wrapping over the right end every few frames.
  Drag(3, 5, false, 7.0f, 21);

  EXPECT_FALSE(Board().isDestroying());
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
  EXPECT_EQ(Tiles().activeTileObjects(), objects);
  EXPECT_TRUE(TilesOnTheirCells());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
}

TEST_F(DragFlowTest, AFastDragWrapsSeveralTilesInOneFrameAndTheGhostsShowTheEnds) {
  Load(MakeKnownBoard(true));
  BoardController& bc = Board();
  const auto column = Tiles().activeTileObjects()[6];
  const Vector2 from = TileWorld(6, 3);
  ASSERT_TRUE(harness.PressWorld(from));
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.0f, 0.2f}));  // the drag begins
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.0f, 3.2f}));  // three cells in one frame
  harness.Step();

  // Three tiles went over the top and re-entered at the bottom in that one frame.
  for (int i = 0; i < BOARD_SIZE; ++i) {
    EXPECT_EQ(Tiles().activeTileObjects()[6][(i + 3) % BOARD_SIZE], column[i]) << i;
    const float y = Tiles().activeTileObjects()[6][i]->transform().localPosition().y;
    EXPECT_GE(y, -0.5f);
    EXPECT_LE(y, 6.5f);
  }
  const auto label = [](const SceneObject* tile) {
    return TileParts::LabelObject(*tile)->GetComponent<TextLabel>()->text;
  };
  // Above the top end the digit of the bottom end, below the bottom the digit of the top.
  const SceneObject* above = Tiles().ghostTiles()[0];
  const SceneObject* below = Tiles().ghostTiles()[1];
  if (above->transform().localPosition().y < below->transform().localPosition().y) {
    std::swap(above, below);
  }
  EXPECT_EQ(label(above), label(Tiles().activeTileObjects()[6][0]));
  EXPECT_EQ(label(below), label(Tiles().activeTileObjects()[6][6]));
  EXPECT_EQ(TileParts::LabelObject(*above)->GetComponent<TextLabel>()->fontSharedMaterial(),
            Tiles().tileMaterials[std::stoi(label(above))]);

  // The ghosts show while the line is dragged, and only then.
  EXPECT_TRUE(TileParts::LabelObject(*above)->GetComponent<TextLabel>()->enabled());
  ASSERT_TRUE(harness.ReleaseWorld(from + Vector2{0.0f, 3.2f}));
  harness.Step();
  EXPECT_FALSE(TileParts::LabelObject(*above)->GetComponent<TextLabel>()->enabled());
  EXPECT_FALSE(TileParts::BorderObject(*below)->GetComponent<SpriteRenderer>()->enabled());
  // The 9 of (6,3) now stands at (6,6) beside 7 8: the move stands.
  EXPECT_TRUE(bc.isDestroying());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
}

TEST_F(DragFlowTest, TheGhostsStayHiddenWhileTheMenuHoldsTheBoard) {
  const auto ghostShows = [this] {
    for (const SceneObject* ghost : Tiles().ghostTiles()) {
      for (const Renderer* r : ghost->GetComponentsInChildren<Renderer>()) {
        if (r->enabled()) return true;
      }
    }
    return false;
  };
  const Vector2 from = TileWorld(3, 3);
  ASSERT_TRUE(harness.PressWorld(from));
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.3f, 0.0f}));
  harness.Step();
  ASSERT_TRUE(ghostShows());

  // The menu opens (as with Esc) over a line still held: the drag goes on under it, its
  // ghosts do not.
  Menu().ToggleMenuWrapper();
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.6f, 0.0f}));
  harness.Step();
  EXPECT_FALSE(ghostShows());
  ASSERT_TRUE(harness.ReleaseWorld(from + Vector2{0.6f, 0.0f}));
  harness.Step();

  // Showing the board again does not bring them back, not even for one frame.
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  bool shown = false;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        shown = shown || ghostShows();
        return BoardWaits();
      },
      120));
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace vantrel::testing
