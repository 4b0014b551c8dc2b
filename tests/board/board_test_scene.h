#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/col_row_mover.h"
#include "board/game_over_panel_controller.h"
#include "board/score_display.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "economy/power_up_script.h"
#include "economy/power_ups.h"
#include "economy/wrong_move.h"
#include "modes/game_mode_manager.h"
#include "modes/ready_start.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "platform/engine/button.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "scenes/game_hud.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"
#include "test_storage.h"

namespace vantrel::testing {

// All digits odd (no two neighbours can rise by one) except a few placed on purpose:
// - dragging column 1 down by one cell completes 1 2 3 along row 0;
// - 4 5 at (4, 4), (5, 4) and a 6 in column 6 leave a possible move, so the board is alive;
// - row 3 holds distinct odd digits for the wrap checks.
inline PlainBoard FixtureBoard() {
  PlainBoard b{};
  for (auto& column : b) column.fill(9);
  b[0][0] = 1;
  b[2][0] = 3;
  b[1][1] = 2;
  b[4][4] = 4;
  b[5][4] = 5;
  b[6][2] = 6;
  const std::array<int, BOARD_SIZE> row3{1, 5, 7, 9, 1, 5, 7};
  for (int x = 0; x < BOARD_SIZE; ++x) b[x][3] = row3[x];
  return b;
}

// Odd queue digits; with `combo` the first refill brings 4 5 6 onto row 6 of columns 0..2.
inline PlainProphecy FixtureQueue(bool combo) {
  PlainProphecy q{};
  for (auto& column : q) column.fill(5);
  if (combo) {
    q[0][0] = 4;
    q[1][0] = 5;
    q[2][0] = 6;
  }
  return q;
}

// The digits of the model's board.
inline PlainBoard ModelOf(const BoardLogic& board) {
  PlainBoard plain{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) plain[x][y] = board.activeTiles[x][y].Digit();
  }
  return plain;
}

inline std::string Text(SceneObject& tile) {
  return TileParts::LabelObject(tile)->GetComponent<TextLabel>()->text;
}

// The game scene as the program builds it, with the mode controller's tracker the turn
// counter and the ready countdown held back: the tests show the board themselves. Device
// storage lives in a fresh folder.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    ASSERT_TRUE(OpenTestStorage(preferences, dir.path(), &analytics));
    harness.engine().tweens().SeedRandom(11);
    harness.Register("Board", [this](Scene& scene) { Build(scene); });
    // The scene has no loader, so the mode controller warns on creation; that is expected.
    SetLogSink([](LogLevel, std::string_view) {});
    const bool started = harness.Start({"Board"});
    ResetLogSink();
    ASSERT_TRUE(started);
    // The mode controller found no scene loader on creation; the test picks the mode.
    GameModeManager::mode = GameMode::TimeAttack;
    harness.Step();  // first frames: set-up of the board and the trackers
    ASSERT_NE(bc->boardLogic(), nullptr);
    ASSERT_TRUE(bc->LoadTiles(FixtureBoard(), FixtureQueue(false)));
    // As the countdown shows the board.
    bc->SetEnableBoard(true);
    bc->ScaleTilesUp();
    ASSERT_TRUE(harness.StepUntil([&] { return bc->scalingSequence().IsComplete(); }, 60));
  }

  void TearDown() override { ResetProcessState(); }

  void Build(Scene& scene) {
    GameScenesSetup setup;
    setup.analytics = &analytics;
    setup.preferences = preferences.get();
    const GameSceneParts parts = BuildGameScene(scene, setup, kBoardSeed);
    const GameHud& hud = parts.hud;
    bc = parts.board;
    tileView = bc->tileView;
    cascade = bc->cascadePlayer;
    scoreDisplay = cascade->scoreDisplay;
    menu = hud.menuOpener;
    modes = hud.modes.gameModeManager;
    turns = hud.modes.turnCounter;
    timer = hud.modes.timer;
    // Only the turn counter sets itself up; a test that needs the clock starts it.
    modes->tracker = turns;
    hud.readyStart->SetEnabled(false);
    panel = hud.gameOverPanel;
    score = hud.panel.scoreText;
    wmBtn = hud.powerUps.wrongMove->button;
    wmTxt = hud.powerUps.wrongMove->WMLeftTxt;
    wmColors = wmBtn->colors();
    materials = tileView->tileMaterials;
    comboRed = hud.panel.comboRed;
    defaultMaterial = hud.panel.scoreMaterial;
  }

  // Where the score label stands on the interface; a combo shakes it.
  Vector2 ScorePosition() const { return score->sceneObject().GetComponent<UiRect>()->offset; }

  // The object on cell (x, y) and its mover.
  SceneObject& Tile(int x, int y) { return *tileView->activeTileObjects()[x][y]; }
  ColRowMover& Mover(int x, int y) { return *Tile(x, y).GetComponent<ColRowMover>(); }

  // Press on a cell, move by the given steps (one frame each, world units) and release.
  void Drag(Vector2 from, const std::vector<Vector2>& steps) {
    ASSERT_TRUE(harness.PressWorld(from));
    harness.Step();
    Vector2 at = from;
    for (const Vector2& step : steps) {
      at = at + step;
      ASSERT_TRUE(harness.MoveWorld(at));
      harness.Step();
    }
    ASSERT_TRUE(harness.ReleaseWorld(at));
    harness.Step();
  }

  bool CollidersEnabled() {
    for (auto* collider : bc->sceneObject().GetComponentsInChildren<BoxCollider>()) {
      if (!collider->enabled()) return false;
    }
    return true;
  }

  bool CollidersDisabled() {
    for (auto* collider : bc->sceneObject().GetComponentsInChildren<BoxCollider>()) {
      if (collider->enabled()) return false;
    }
    return true;
  }

  // Every object on its own cell, named after it, showing the model's digit.
  void ExpectBoardAtRest() {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        SceneObject& tile = Tile(x, y);
        const Vector3 p = tile.transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(x));
        EXPECT_FLOAT_EQ(p.y, static_cast<float>(y));
        EXPECT_EQ(tile.name(), "Tile (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_EQ(Text(tile), std::to_string(bc->boardLogic()->activeTiles[x][y].Digit()));
      }
    }
  }

  // Starts a cascade as the Bomb does: board input off first.
  RoutineHandle StartCascade(TileList tiles, bool powerup) {
    bc->SetEnableTileColliders(false);
    return harness.engine().routines().Start(
        cascade->DestroyMatchedTiles(std::move(tiles), powerup), this);
  }

  bool RunUntilCascadeEnds(int frameLimit = 600) {
    return harness.StepUntil([&] { return !cascade->isDestroying(); }, frameLimit);
  }

  static constexpr std::uint64_t kBoardSeed = 3;

  TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
  Harness harness;
  std::array<std::shared_ptr<FontMaterial>, TileView::kDigitCount> materials;
  std::shared_ptr<FontMaterial> comboRed;
  std::shared_ptr<FontMaterial> defaultMaterial;
  BoardController* bc = nullptr;
  TileView* tileView = nullptr;
  CascadePlayer* cascade = nullptr;
  ScoreDisplay* scoreDisplay = nullptr;
  MenuOpener* menu = nullptr;
  GameModeManager* modes = nullptr;
  TurnCounter* turns = nullptr;
  Timer* timer = nullptr;
  GameOverPanelController* panel = nullptr;
  TextLabel* score = nullptr;
  Button* wmBtn = nullptr;
  TextLabel* wmTxt = nullptr;
  // The Wrong Move button's colours as the scene made them.
  ButtonColors wmColors;
};

}  // namespace vantrel::testing
