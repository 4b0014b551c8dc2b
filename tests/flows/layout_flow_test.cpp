#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flow_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/draw_pass.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"
#include "platform/services_screens/game_services_screens.h"
#include "shell/layout_shape.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

// A running game laid out anew under the player: the model, the score and the turns are the
// layout's no business, and every tile ends on a whole cell.
class LayoutFlowTest : public FlowTest {
 protected:
  struct Outcome {
    std::array<std::array<int, BOARD_SIZE>, BOARD_SIZE> digits{};
    std::int32_t score = 0;
    std::int32_t turns = 0;
    bool operator==(const Outcome&) const = default;
  };

  Outcome Now() const {
    Outcome out;
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) out.digits[x][y] = Digit(x, y);
    }
    out.score = SafeMemory::GetInt("score");
    out.turns = SafeMemory::GetInt("turns");
    return out;
  }

  // Every tile object stands on its own cell, bears its name and shows the model's digit.
  ::testing::AssertionResult OnWholeCells() const {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const SceneObject& tile = *Tiles().activeTileObjects()[x][y];
        const Vector3 at = tile.transform().localPosition();
        const std::string name = "Tile (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        if (!(at == Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f}) ||
            tile.name() != name || Shown(x, y) != Digit(x, y)) {
          return ::testing::AssertionFailure()
                 << name << " stands at " << at.x << ", " << at.y << " as " << tile.name();
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  LayoutShape Shape() const { return Loader().layoutShape; }

  void StartKnownGame() {
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
    Load(MakeKnownBoard(true));
  }
  void RestartKnownGame() {
    Loader().ReloadScene();
    ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading && Game().has_value(); }, 60));
    StepUntilBoardWaits();
    Load(MakeKnownBoard(true));
  }
  // Column 2 down by one cell: a two-step cascade on the known board.
  void PlayTheMatch() { Drag(2, 3, true, -1.0f, 6); }

  // The same drag with the window resized after `before` of its six steps. The pointer stays
  // where it is on the window meanwhile, and the line where it was on the board.
  void PlayTheMatchResizedAt(int before, std::pair<int, int> size) {
    const Vector2 from = TileWorld(2, 3);
    const Vector2 to = from + Vector2{0.0f, -1.0f};
    constexpr int kSteps = 6;
    const auto at = [&](int i) { return from + (to - from) * (static_cast<float>(i) / kSteps); };
    const auto column = [this] {
      std::array<float, BOARD_SIZE> ys{};
      for (int y = 0; y < BOARD_SIZE; ++y) {
        ys[y] = Tiles().activeTileObjects()[2][y]->transform().localPosition().y;
      }
      return ys;
    };
    ASSERT_TRUE(harness.PressWorld(from));
    harness.Step();
    for (int i = 1; i <= before; ++i) {
      ASSERT_TRUE(harness.MoveWorld(at(i)));
      harness.Step();
    }
    const auto held = column();
    harness.ResizeOutput(size.first, size.second);
    harness.Step(3);
    EXPECT_EQ(column(), held);
    // The first move in the new layout only tells the line where the pointer is now.
    ASSERT_TRUE(harness.MoveWorld(at(before)));
    harness.Step();
    EXPECT_EQ(column(), held);
    for (int i = before + 1; i <= kSteps; ++i) {
      ASSERT_TRUE(harness.MoveWorld(at(i)));
      harness.Step();
    }
    ASSERT_TRUE(harness.ReleaseWorld(to));
    harness.Step();
  }
};

TEST_F(LayoutFlowTest, ALineHeldAcrossAResizeLandsOnWholeCellsAndPlaysTheSameMove) {
  StartKnownGame();
  PlayTheMatch();
  StepUntilBoardWaits();
  const Outcome unresized = Now();
  EXPECT_EQ(unresized.turns, 19);
  EXPECT_GT(unresized.score, 0);

  const std::vector<std::pair<std::pair<int, int>, LayoutShape>> resizes = {
      {{1280, 720}, LayoutShape::Landscape}, {{540, 960}, LayoutShape::Portrait}};
  for (const auto& [size, shape] : resizes) {
    RestartKnownGame();
    EXPECT_NE(Shape(), shape);
    PlayTheMatchResizedAt(3, size);
    EXPECT_EQ(Shape(), shape) << size.first << " x " << size.second;
    StepUntilBoardWaits();
    EXPECT_EQ(Now(), unresized) << size.first << " x " << size.second;
    EXPECT_TRUE(OnWholeCells());
  }
}

TEST_F(LayoutFlowTest, ACascadeLaidOutAnewOnItsWayEndsAsWithoutTheResizes) {
  StartKnownGame();
  PlayTheMatch();
  StepUntilBoardWaits();
  const Outcome unresized = Now();

  RestartKnownGame();
  PlayTheMatch();
  ASSERT_TRUE(Board().isDestroying());
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{1280, 720}, {540, 960}, {2560, 1440}, {972, 1728}}) {
    harness.ResizeOutput(width, height);
    harness.Step(7);
  }
  EXPECT_EQ(Shape(), LayoutShape::Portrait);
  StepUntilBoardWaits();
  EXPECT_EQ(Now(), unresized);
  EXPECT_TRUE(OnWholeCells());
}

// The board keeps its column in portrait, and stands at the left of the interface, taller,
// in landscape.
TEST_F(LayoutFlowTest, LandscapeGivesTheBoardTheHeightAndTheInterfaceAColumnBesideIt) {
  StartKnownGame();
  const auto cellPixels = [this] { return harness.engine().mainCamera()->pixelsPerUnit(); };
  harness.ResizeOutput(540, 960);
  harness.Step();
  const float portraitCell = cellPixels();
  EXPECT_FLOAT_EQ(portraitCell, 60.0f);
  harness.ResizeOutput(1280, 720);
  harness.Step();
  ASSERT_EQ(Shape(), LayoutShape::Landscape);
  // The portrait column on this window gave the board about 40 pixels a cell.
  EXPECT_GE(cellPixels(), 1.4f * 40.0f);
  const Vector3 boardRight =
      harness.engine().mainCamera()->WorldToScreenPoint({BOARD_SIZE - 0.5f, 0.0f, 0.0f});
  const auto* hud = Util::FindRootObjectByName(harness.engine().scenes(), "HUDCanvas", "")
                        ->GetComponent<Canvas>();
  EXPECT_GE(hud->screenOrigin().x, boardRight.x);
  EXPECT_LE(hud->screenOrigin().x + Screen::kReferenceWidth * hud->pixelsPerUnit(), 1280.0f);
  harness.ResizeOutput(540, 960);
  harness.Step();
  EXPECT_EQ(Shape(), LayoutShape::Portrait);
  EXPECT_FLOAT_EQ(cellPixels(), portraitCell);
  EXPECT_FALSE(hud->screenArea.has_value());
}

// Leaving a game laid out across a wide window: the menu's background grows from the
// window's left edge over all of it, not over the 9:16 column in its middle.
TEST_F(LayoutFlowTest, TheLeavingCurtainCoversAWideWindow) {
  StartKnownGame();
  harness.ResizeOutput(1280, 720);
  harness.Step();
  ASSERT_EQ(Shape(), LayoutShape::Landscape);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  const SceneObject* canvas =
      Util::FindRootObjectByName(harness.engine().scenes(), "CurtainCanvas", "");
  ASSERT_NE(canvas, nullptr);
  const SceneObject* curtain = canvas->GetChild(0);
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  Rect widest;
  for (int frame = 0; frame < 120 && Game().has_value(); ++frame) {
    const Rect now = PlaceOnCanvas(*curtain).screenRect;
    if (now.width > widest.width) widest = now;
    harness.Step();
  }
  EXPECT_NEAR(widest.x, 0.0f, 0.5f);
  EXPECT_NEAR(widest.width, 1280.0f, 0.5f);
  EXPECT_NEAR(widest.height, 720.0f, 0.5f);
}

// Drawing on demand: a resize into the other shape is one new picture, not a frame each turn.
TEST_F(LayoutFlowTest, AResizeOfABoardAtRestDrawsOnceAndThenNothing) {
  StartKnownGame();
  harness.Step(60);
  const DrawPass& pass = harness.engine().drawPass();
  const auto presented = pass.presentedFrames();
  harness.Step(30);
  ASSERT_EQ(pass.presentedFrames(), presented);  // at rest
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {540, 960}}) {
    const auto before = pass.presentedFrames();
    harness.ResizeOutput(width, height);
    harness.Step(30);
    EXPECT_EQ(pass.presentedFrames(), before + 1) << width << " x " << height;
  }
}

TEST_F(LayoutFlowTest, TheMainMenuPutsItsButtonsBesideTheTitleOnAWideWindowAndTakesPresses) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  harness.Step(60);
  const auto centre = [this](const char* name) {
    return *harness.ScreenPointOf(*harness.Find(name));
  };
  const Vector2 portraitTitle = centre("TitleTxt");
  const Vector2 portraitButton = centre("TimeAttackBtn");
  EXPECT_GT(portraitTitle.y, portraitButton.y);  // above it
  harness.ResizeOutput(1280, 720);
  harness.Step();
  ASSERT_EQ(Shape(), LayoutShape::Landscape);
  EXPECT_LT(centre("TitleTxt").x, 640.0f);
  EXPECT_GT(centre("TimeAttackBtn").x, 640.0f);
  harness.ResizeOutput(1080, 1920);
  harness.Step();
  EXPECT_EQ(centre("TitleTxt"), portraitTitle);
  EXPECT_EQ(centre("TimeAttackBtn"), portraitButton);
  harness.ResizeOutput(1280, 720);
  harness.Step();
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
  StepUntilBoardWaits();
  EXPECT_EQ(Shape(), LayoutShape::Landscape);
}

// The main menu's background reaches every edge of a wide window of any shape, and Quit
// keeps to its top right corner.
TEST_F(LayoutFlowTest, TheMainMenuFillsAWideWindowEdgeToEdge) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  harness.Step(60);
  const SceneObject* canvas =
      Util::FindRootObjectByName(harness.engine().scenes(), "MenuCanvas", "");
  ASSERT_NE(canvas, nullptr);
  const SceneObject* background = canvas->GetChild(0);
  ASSERT_EQ(background->name(), "Background");
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {2560, 1080}}) {
    harness.ResizeOutput(width, height);
    harness.Step();
    ASSERT_EQ(Shape(), LayoutShape::Landscape);
    const Rect r = PlaceOnCanvas(*background).screenRect;
    EXPECT_NEAR(r.x, 0.0f, 0.5f) << width;
    EXPECT_NEAR(r.width, static_cast<float>(width), 0.5f) << width;
    EXPECT_NEAR(r.height, static_cast<float>(height), 0.5f) << width;
    const Rect quit = PlaceOnCanvas(*harness.Find("QuitBtn")).screenRect;
    EXPECT_GT(quit.x + quit.width, static_cast<float>(width) * 0.95f) << width;
    EXPECT_LE(quit.x + quit.width, static_cast<float>(width)) << width;
  }
}

// Every rectangle under an object, on the screen, by path.
std::vector<std::pair<std::string, Rect>> PlacedUnder(const SceneObject& object,
                                                      const std::string& path = "") {
  std::vector<std::pair<std::string, Rect>> placed;
  const std::string here = path + "/" + object.name();
  placed.emplace_back(here, PlaceOnCanvas(object).screenRect);
  for (const auto& child : object.children()) {
    for (auto& entry : PlacedUnder(*child, here)) placed.push_back(std::move(entry));
  }
  return placed;
}

// The screens over the main menu follow the window both ways: a wide window lays them out in
// columns, larger, and the portrait column puts back every part where it was.
TEST_F(LayoutFlowTest, TheMenuScreensTurnWideAndBackOnResizes) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  harness.Step(60);
  harness.ResizeOutput(540, 960);
  harness.Step();
  GameServicesScreens screens(harness.engine().scenes(),
                              {{{"Time Attack", "TA"}, {"Limited Turns", "LT"}},
                               [](const std::string&, int) {
                                 return std::vector<LeaderboardScore>{{4200, 1766577600000}};
                               },
                               {},
                               {}});
  struct Case {
    const char* screen;
    const char* card;  // the panel's own rectangle
    std::function<void()> open;
    // Two parts that stand one above the other in portrait and side by side when wide.
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"SettingsPanel", "SettingsPanel",
       [this] { ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn")); }, "SoundBtn",
       "KeysHelpTxt"},
      {"StorePanel", "StorePanel", [this] { ASSERT_TRUE(harness.ClickButton("StoreBtn")); },
       "BuyRegenBtn", "BuyWrongMoveBtn"},
      {GameServicesScreens::kRootName, "ScreenCard",
       [&screens] { screens.Show(GameServicesScreen::Leaderboards); }, "Leaderboard0TitleTxt",
       "Leaderboard1TitleTxt"},
  };
  const auto centre = [this](const char* name) {
    return PlaceOnCanvas(*harness.Find(name)).screenRect.center();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    harness.Step(60);
    const SceneObject* screen = harness.Find(c.screen);
    ASSERT_NE(screen, nullptr);
    const auto portrait = PlacedUnder(*screen);
    EXPECT_LT(centre(c.lower).y, centre(c.upper).y);
    EXPECT_NEAR(centre(c.lower).x, centre(c.upper).x, 1.0f);

    harness.ResizeOutput(1280, 720);
    harness.Step();
    ASSERT_EQ(Shape(), LayoutShape::Landscape);
    EXPECT_GT(centre(c.lower).x, centre(c.upper).x + 100.0f);
    const Rect wide = PlaceOnCanvas(*harness.Find(c.card)).screenRect;
    EXPECT_GT(wide.width, wide.height);
    EXPECT_LE(wide.height, 720.0f);
    // A panel shown at its full size takes its grown one at once.
    if (const auto* scaling = screen->GetComponent<ScalingObjectController>()) {
      EXPECT_GT(scaling->fullSize(), 1.0f);
      EXPECT_TRUE(scaling->IsFullyShown());
    }

    harness.ResizeOutput(540, 960);
    harness.Step();
    ASSERT_EQ(Shape(), LayoutShape::Portrait);
    EXPECT_EQ(PlacedUnder(*screen), portrait);
    WindowEvent escape;
    escape.type = WindowEvent::Type::KeyDown;
    escape.key = Key::Escape;
    harness.engine().input().Queue(escape);
    harness.Step(60);
  }
}

// A panel that is still growing when the window turns wide grows to its wide size, and takes
// presses there.
TEST_F(LayoutFlowTest, APanelGrowingDuringAResizeSettlesAtItsNewSize) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  harness.Step(60);
  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  // The menu shrinks away first, then the store grows in.
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("StorePanel") != nullptr; }, 120));
  harness.Step(5);
  const auto* store = harness.Find("StorePanel")->GetComponent<ScalingObjectController>();
  ASSERT_TRUE(store->IsScaling());
  harness.ResizeOutput(1280, 720);
  harness.Step();
  ASSERT_EQ(Shape(), LayoutShape::Landscape);
  EXPECT_GT(store->fullSize(), 1.0f);
  ASSERT_TRUE(harness.StepUntil([store] { return store->IsFullyShown(); }, 120));
  EXPECT_FLOAT_EQ(store->transform().localScale().x, store->fullSize());
  ASSERT_TRUE(harness.ClickButton("StoreBackBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        return harness.Find("StorePanel") == nullptr || !harness.Find("StorePanel")->ActiveInTree();
      },
      120));
}

}  // namespace
}  // namespace vantrel::testing
