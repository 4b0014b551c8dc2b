/*
 * Opens a Time Attack game for each test and checks the scene as it stands before any move: how
 * tiles are built and wired, which colours they wear, which names the HUD offers to lookups, and
 * where the camera puts the board. The fixture does the stepping, so the tests only read a settled
 * scene. Many checks compare two routes to one thing, such as a pointer held by a component
 * against the component found through a helper.
 */
#include <set>

#include "board/col_row_mover.h"
#include "board/game_panel_controller.h"
#include "board/tile_parts.h"
#include "flow_fixture.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/ui_rect.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

class GameSceneDataTest : public FlowTest {
 protected:
  // The base fixture is set up before a game is opened on it. The choice of Time Attack matters
  // further down: it is why the tracker is expected to be the Timer while the TurnCounter is
  // disabled.
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::TimeAttack);
    StepUntilBoardWaits();
  }
};

TEST_F(GameSceneDataTest, TheBoardHasItsTilesQueueAndGhostsMadeFromTheTemplates) {
  const BoardController& bc = Board();
  std::set<const SceneObject*> objects;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const SceneObject* tile = Tiles().activeTileObjects()[x][y];
      objects.insert(tile);
      EXPECT_EQ(tile->name(), "Tile (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      // This asserts rather than expects because the lines below dereference the tile's parts; a
      // tile with too few children has to end the test here.
      ASSERT_GE(tile->childCount(), 3);
      EXPECT_NE(TileParts::LabelObject(*tile)->GetComponent<TextLabel>(), nullptr);
      EXPECT_NE(TileParts::BorderObject(*tile)->GetComponent<SpriteRenderer>(), nullptr);
      EXPECT_EQ(TileParts::BorderObject(*tile)->childCount(),
                0);  // the explosion hides the border alone
      EXPECT_NE(TileParts::BurstObject(*tile)->GetComponent<ParticleSystem>(), nullptr);
      EXPECT_EQ(TileParts::BurstObject(*tile)->name(), "CircleElectricity");
      EXPECT_NE(tile->GetComponent<BoxCollider>(), nullptr);
      EXPECT_NE(tile->GetComponent<ColRowMover>(), nullptr);
      const auto* parts = tile->GetComponent<TileParts>();
      ASSERT_NE(parts, nullptr);
      EXPECT_EQ(parts->label, TileParts::LabelObject(*tile)->GetComponent<TextLabel>());
      EXPECT_EQ(parts->border, TileParts::BorderObject(*tile)->GetComponent<SpriteRenderer>());
      EXPECT_EQ(parts->burst, TileParts::BurstObject(*tile)->GetComponent<ParticleSystem>());
      // The digit kept on the tile object has to agree with the logic grid at the same x and y, so
      // what is shown matches what is played.
      EXPECT_EQ(parts->digit, bc.boardLogic()->activeTiles[x][y].Digit());
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      const SceneObject* queue = Tiles().prophecyTileObjects()[x][k];
      objects.insert(queue);
      EXPECT_NE(TileParts::LabelObject(*queue)->GetComponent<TextLabel>(), nullptr);
      const auto* parts = queue->GetComponent<TileParts>();
      ASSERT_NE(parts, nullptr);
      EXPECT_EQ(parts->label, TileParts::LabelObject(*queue)->GetComponent<TextLabel>());
      EXPECT_EQ(parts->digit, bc.boardLogic()->prophecyTiles[x][k].Digit());
    }
  }
  for (const SceneObject* ghost : Tiles().ghostTiles()) {
    objects.insert(ghost);
    EXPECT_NE(TileParts::LabelObject(*ghost)->GetComponent<TextLabel>(), nullptr);
    const auto* parts = ghost->GetComponent<TileParts>();
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->label, TileParts::LabelObject(*ghost)->GetComponent<TextLabel>());
  }
  // 7 x 7 board tiles, 7 columns of 5 queued tiles and 2 ghosts make 86. The set holds addresses,
  // so an object that appears in two lists counts once and the total falls short. The child count
  // below catches the opposite case, an extra object under the board that no list holds.
  EXPECT_EQ(objects.size(), 49u + 35u + 2u);
  EXPECT_EQ(bc.sceneObject().childCount(), 49 + 35 + 2);
}

TEST_F(GameSceneDataTest, EveryDigitHasItsOwnColoursAndTheSameReadableFace) {
  std::set<std::tuple<int, int, int>> outlines;
  for (const auto& material : Tiles().tileMaterials) {
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->faceColor, (Color{255, 255, 255, 255}));
    EXPECT_GT(material->outlineWidth, 0.0f);
    outlines.insert({material->outlineColor.r, material->outlineColor.g, material->outlineColor.b});
  }
  // One outline for each digit from 0 to 9; if two of ten materials shared a colour, the set would
  // hold 9. Alpha is left out of the tuple, so a difference in alpha alone does not count.
  EXPECT_EQ(outlines.size(), 10u);
  // Each tile's label wears the colours of the digit it shows.
  const TextLabel* label =
      TileParts::LabelObject(*Tiles().activeTileObjects()[3][5])->GetComponent<TextLabel>();
  // The shown text serves as the index: a label reading 7 is compared with tileMaterials[7]. Text
  // that does not start with a number makes stoi throw, which fails the test.
  const int digit = std::stoi(label->text);
  EXPECT_EQ(label->propertyOverrides().outlineColor, Tiles().tileMaterials[digit]->outlineColor);
}

TEST_F(GameSceneDataTest, TheSceneMeetsTheNamesTheScriptsRelyOn) {
  const SceneManager& scenes = harness.engine().scenes();
  SceneObject* hud = Util::FindRootObjectByName(scenes, "HUDCanvas", "");
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(TileParts::BorderObject(*hud), nullptr);
  const auto* panel = TileParts::BorderObject(*hud)->GetComponent<GamePanelController>();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> names;
  for (const SceneObject* o : panel->scalingObjects) names.push_back(o->name());
  // Order counts as well as the names, because the loop below expects HandOverIndex to return each
  // name's position in this list, from 0 for MenuBtn to 5 for CurrencyTxt.
  EXPECT_EQ(names, (std::vector<std::string>{"MenuBtn", "MuteBtn", "ScoreTxt", "ObjectiveTxt",
                                             "EndGameBtn", "CurrencyTxt"}));
  for (std::size_t i = 0; i < panel->scalingObjects.size(); ++i) {
    EXPECT_EQ(ScalingObjectController::HandOverIndex(panel->scalingObjects[i]->name()),
              static_cast<int>(i));
  }
  SceneObject* objective = TileParts::BorderObject(Game()->modes->sceneObject());
  ASSERT_NE(objective, nullptr);
  EXPECT_EQ(objective->name(), "ObjectiveTxt");
  EXPECT_NE(objective->GetComponent<Timer>(), nullptr);
  EXPECT_NE(objective->GetComponent<TurnCounter>(), nullptr);
  EXPECT_EQ(Game()->modes->tracker, objective->GetComponent<Timer>());
  EXPECT_FALSE(objective->GetComponent<TurnCounter>()->enabled());
  EXPECT_EQ(Util::FindRootObjectsByName(scenes, "Camera", "").size(), 1u);
  for (const char* button : {"RestartBtnHolder", "SettingsBtnHolder", "MainMenuBtnHolder"}) {
    EXPECT_EQ(harness.Find(button), nullptr) << button;  // the menu panel is closed
  }
}

TEST_F(GameSceneDataTest, TheCameraFramesTheBoardAndItsQueueInThePortraitLayout) {
  const Camera* camera = harness.engine().mainCamera();
  ASSERT_NE(camera, nullptr);
  const float width = harness.engine().screen().width();
  const float height = harness.engine().screen().height();
  // Cell corners of the board and the queue's top all lie on screen, clear of the HUD bands.
  for (const Vector3 corner : {Vector3{-0.5f, -0.5f, 0.0f}, Vector3{6.5f, -0.5f, 0.0f},
                               Vector3{-0.5f, 11.3f, 0.0f}, Vector3{6.5f, 11.3f, 0.0f}}) {
    // Cells are centred on whole coordinates, so seven columns span -0.5 to 6.5. On a screen 1000
    // high, each corner has to land strictly between 120 and 900.
    const Vector3 at = camera->WorldToScreenPoint(corner);
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, width);
    EXPECT_GT(at.y, height * 0.12f);
    EXPECT_LT(at.y, height * 0.9f);
  }
  // The board's space is the world's: a drag moves tiles one to one.
  EXPECT_EQ(Board().transform().lossyScale(), (Vector3{1.0f, 1.0f, 1.0f}));
  // No interface element takes the pointer over the board.
  const Vector3 middle = camera->WorldToScreenPoint({3.0f, 3.0f, 0.0f});
  EXPECT_EQ(harness.engine().input().Raycast(middle.xy()), Tiles().activeTileObjects()[3][3]);
}

}  // namespace
}  // namespace vantrel::testing
