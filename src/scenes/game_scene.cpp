/*
 * Assembles the playable game scene: a camera, the board, the interface and the helper scripts,
 * joined by plain pointers set after both ends exist. BuildGameScene creates the board and the
 * interface first, then wires them in both directions, because each side holds pointers into the
 * other. The order matters: the cascade player that WireBoardToHud adds is dereferenced by later
 * steps, and the GamePhase must exist before the hint, the play cues and the keyboard receive it.
 * RegisterGameScenes ties the builders to scene names and gives successive games different seeds
 * when a base seed is set.
 */
#include <array>
#include <memory>

#include "board/achievement_tracker.h"
#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/combo_callout.h"
#include "board/game_phase.h"
#include "board/keyboard_mover.h"
#include "board/move_hint.h"
#include "board/score_display.h"
#include "board/step_gains.h"
#include "board/tile_view.h"
#include "economy/bomb.h"
#include "economy/overtime.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/ready_start.h"
#include "modes/section_counter.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "modes/tutorial_next_btn.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "scenes/achievement_notice_view.h"
#include "scenes/digit_palette.h"
#include "scenes/game_hud.h"
#include "scenes/game_layout.h"
#include "scenes/game_scenes.h"
#include "scenes/play_cues.h"
#include "scenes/tile_templates.h"
#include "scenes/ui_kit.h"
#include "shell/achievement_notice.h"
#include "shell/menu_opener.h"

namespace vantrel {
namespace {

// The keyboard's marks lie behind the tiles' backings and before the ghosts: the cursor's
// frame shows as a rim around its tile, the band as a glow along a picked line.
constexpr Color kCursorColor{255, 214, 90, 255};
constexpr Color kLineColor{150, 190, 255, 150};
// On a one-unit cell this reaches (1.06 - 1) / 2 = 0.03 units past each edge, which is the rim
// that stays visible around the tile.
constexpr float kCursorSize = 1.06f;
constexpr float kCursorZ = 0.1f;
// The camera looks from z = -10, so a larger z is farther away: the band at 0.15 lies behind the
// cursor at 0.1.
constexpr float kLineZ = 0.15f;

// Adds a square sprite as a child of the holder, centred on the holder's origin and pushed to
// depth z. The position is local, so moving the holder moves its marks too.
SceneObject* AddMark(SceneObject& holder, const char* name, Color color, float size, float z) {
  SceneObject* mark = holder.CreateChild(name);
  mark->transform().SetLocalPosition({0.0f, 0.0f, z});
  auto* sprite = mark->AddComponent<SpriteRenderer>();
  sprite->color = color;
  sprite->size = {size, size};
  sprite->cornerRadius = 0.24f;
  // Starts hidden, so no mark shows at the origin before one is wanted.
  mark->SetActive(false);
  return mark;
}

// The points of a cascade step: gold on a dark edge, apart from every digit's look.
std::shared_ptr<FontMaterial> MakeStepGainMaterial() {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = {255, 214, 90, 255};
  material->outlineColor = {70, 40, 0, 255};
  material->outlineWidth = 0.12f;
  material->underlayColor = {0, 0, 0, 160};
  material->underlayOffset = {0.04f, -0.05f};
  material->bold = true;
  return material;
}

// The combo's callout: white on the red of the combo label, large and bold.
std::shared_ptr<FontMaterial> MakeComboCalloutMaterial() {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = {255, 245, 235, 255};
  material->outlineColor = {170, 20, 20, 255};
  material->outlineWidth = 0.16f;
  material->underlayColor = {0, 0, 0, 170};
  material->underlayOffset = {0.05f, -0.06f};
  material->bold = true;
  return material;
}

// Gives the four differently typed power-ups as their common base, so that the wiring loops for
// the board and the phase cover the same set. A new power-up has to be added here and the array
// size raised, or it gets neither pointer. The loops dereference the entries without a null check,
// so the row must be filled beforehand.
std::array<PowerUpScript*, 4> PowerUpScripts(const PowerUpRow& row) {
  return {row.regenerate, row.overtime, row.wrongMove, row.bomb};
}

// The board with its three templates and the ten digit materials.
BoardController* BuildBoard(Scene& scene, const GameScenesSetup& setup,
                            std::optional<std::uint64_t> boardSeed) {
  SceneObject* board = scene.CreateObject("Board");
  auto* bc = board->AddComponent<BoardController>();
  auto* tiles = board->AddComponent<TileView>();
  const TileTemplates templates = MakeTileTemplates(MakeTileLabelMaterial());
  tiles->tileTemplate = templates.tile;
  tiles->prophecyTileTemplate = templates.prophecyTile;
  tiles->ghostTileTemplate = templates.ghostTile;
  tiles->tileMaterials = MakeDigitMaterials();
  // Set before the board is returned, because WireBoardToHud reads the tile view back through the
  // controller.
  bc->tileView = tiles;
  bc->analytics = setup.analytics;
  // An empty optional is passed on as it is, so the board can tell "no seed given" from a seed of
  // 0.
  bc->boardSeed = boardSeed;
  return bc;
}

// What the board, its score label and its cascade reach on the interface, and the power-ups'
// board.
void WireBoardToHud(BoardController& bc, const GameHud& hud) {
  bc.gameModeManager = hud.modes.gameModeManager;
  bc.menuOpener = hud.menuOpener;
  auto* scoreDisplay = bc.sceneObject().AddComponent<ScoreDisplay>();
  scoreDisplay->comboRed = hud.panel.comboRed;
  scoreDisplay->defaultMaterial = hud.panel.scoreMaterial;
  scoreDisplay->scoreText = hud.panel.scoreText;
  auto* cascade = bc.sceneObject().AddComponent<CascadePlayer>();
  // The cascade player and the board point at each other; the other half of the link is set below,
  // once the cascade's own references are filled in.
  cascade->board = &bc;
  cascade->tileView = bc.tileView;
  cascade->scoreDisplay = scoreDisplay;
  cascade->gameModeManager = hud.modes.gameModeManager;
  cascade->menuOpener = hud.menuOpener;
  cascade->gameOverPanelController = hud.gameOverPanel;
  bc.cascadePlayer = cascade;
  bc.tileView->powerupTransforms = hud.powerUps.transforms;
  // Read once from the WrongMove script, so its label and button must already be assigned; a later
  // change there does not reach the board.
  bc.WMLeftTxt = hud.powerUps.wrongMove->WMLeftTxt;
  bc.WMLeftBtn = hud.powerUps.wrongMove->button;
  bc.wrongMove = hud.powerUps.wrongMove;
  for (PowerUpScript* powerUp : PowerUpScripts(hud.powerUps)) powerUp->boardController = &bc;
}

// The points of each cascade step and the combo's callout, over the board.
void AddBoardCallouts(Scene& scene, BoardController& bc) {
  auto* gains = scene.CreateObject("StepGains")->AddComponent<StepGains>();
  gains->bc = &bc;
  gains->gainMaterial = MakeStepGainMaterial();
  // Needs the cascade player that WireBoardToHud adds; called earlier, this would go through a
  // pointer not yet set.
  bc.cascadePlayer->stepGains = gains;

  auto* callout = scene.CreateObject("ComboCallout")->AddComponent<ComboCallout>();
  callout->bc = &bc;
  callout->calloutMaterial = MakeComboCalloutMaterial();
  bc.cascadePlayer->comboCallout = callout;
}

// The phase owner on the board's object, and the scripts that ask it.
GamePhase* AddGamePhase(BoardController& bc, const GameHud& hud) {
  auto* phase = bc.sceneObject().AddComponent<GamePhase>();
  phase->board = &bc;
  phase->menu = hud.menuOpener;
  phase->readyStart = hud.readyStart;
  phase->modes = hud.modes.gameModeManager;
  phase->notice = hud.gameOverPanel;
  phase->bomb = hud.powerUps.bomb;
  hud.menuOpener->phase = phase;
  hud.panel.endGameBtn->phase = phase;
  for (PowerUpScript* powerUp : PowerUpScripts(hud.powerUps)) powerUp->phase = phase;
  return phase;
}

// The interface's scripts that drive or read the board.
void WireHudToBoard(const GameHud& hud, BoardController& bc) {
  // The counterpart of WireBoardToHud. Every interface pointer used here is dereferenced
  // unchecked, so BuildGameHud must have filled them all.
  hud.modes.gameModeManager->boardController = &bc;
  hud.modes.timer->bc = &bc;
  hud.modes.turnCounter->bc = &bc;
  hud.modes.sectionCounter->bc = &bc;
  hud.modes.tutorialNextBtn->boardController = &bc;
  hud.panel.endGameBtn->bc = &bc;
  hud.menuOpener->boardController = &bc;
  hud.readyStart->boardController = &bc;
}

KeyboardMover* AddKeyboardMover(Scene& scene, BoardController& bc, const GameHud& hud,
                                GamePhase& phase) {
  SceneObject* keys = scene.CreateObject("KeyboardMover");
  keys->SetTag(KeyboardMover::kTag);
  auto* keyboard = keys->AddComponent<KeyboardMover>();
  keyboard->bc = &bc;
  keyboard->bomb = hud.powerUps.bomb;
  keyboard->phase = &phase;
  // The marks stand in the board's space: their holder lies where the board lies.
  keys->transform().SetLocalPosition(bc.sceneObject().transform().localPosition());
  keyboard->cursorMark = AddMark(*keys, "KeyCursor", kCursorColor, kCursorSize, kCursorZ);
  // Created one cell in size, 1.0 x 1.0.
  keyboard->lineMark = AddMark(*keys, "PickedLine", kLineColor, 1.0f, kLineZ);
  return keyboard;
}

}  // namespace

GameSceneParts BuildGameScene(Scene& scene, const GameScenesSetup& setup,
                              std::optional<std::uint64_t> boardSeed) {
  GameSceneParts parts;
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = ui::kBackground;
  // The board's cells, edges at -0.5 and 6.5 (the board's space is the world's).
  camera->SetLayerClip(kBoardClipLayer, {-0.5f, -0.5f, static_cast<float>(BOARD_SIZE),
                                         static_cast<float>(BOARD_SIZE)});
  parts.camera = camera;

  parts.board = BuildBoard(scene, setup, boardSeed);
  BoardController* bc = parts.board;
  // The braces fill GameHudServices by position, so their order must follow its members:
  // analytics, game services, preferences.
  parts.hud = BuildGameHud(scene, {setup.analytics, setup.gameServices, setup.preferences});
  const GameHud& hud = parts.hud;
  // The interface keeps to the camera's part of the screen, below the banner when it shows.
  for (SceneObject* root : scene.GetRootSceneObjects()) {
    // Only root objects are visited, and only those that exist by now, so this has to follow
    // BuildGameHud. Roots without a Canvas are skipped.
    if (auto* canvas = root->GetComponent<Canvas>()) canvas->worldCamera = camera;
  }
  // Only the HUD canvas is handed over to stand beside the board. In a 1280 x 720 landscape play
  // area, for example, it gets a column 720 * 1080 / 1920 = 405 pixels wide; in portrait its area
  // is unset and it follows the camera.
  AddGameLayout(scene, *camera, {hud.canvas->GetComponent<Canvas>()});
  WireBoardToHud(*bc, hud);
  AddBoardCallouts(scene, *bc);

  auto* achievements = bc->sceneObject().AddComponent<AchievementTracker>();
  achievements->bc = bc;
  achievements->notice = AddAchievementNotice(*hud.canvas, *hud.menuOpener);
  bc->achievements = achievements;
  // The board and the cascade player share this one tracker, so both report to the same object.
  bc->cascadePlayer->achievements = achievements;

  parts.hint = bc->sceneObject().AddComponent<MoveHint>();
  parts.hint->bc = bc;
  parts.hint->preferences = setup.preferences;
  parts.phase = AddGamePhase(*bc, hud);
  // Filled in late because AddGamePhase has only just created the phase, after the hint was added.
  parts.hint->phase = parts.phase;
  AddPlayCues(hud, *bc, *parts.phase);
  WireHudToBoard(hud, *bc);
  parts.keyboard = AddKeyboardMover(scene, *bc, hud, *parts.phase);
  return parts;
}

// Each builder captures the setup by value, so the caller's object may go away after this call.
// The services it points to are not copied and must outlive the registered scenes.
void RegisterGameScenes(SceneManager& scenes, const GameScenesSetup& setup) {
  scenes.Register(kStartSceneName, [setup](Scene& scene) { BuildStartScene(scene, setup); });
  scenes.Register(kMenuSceneName, [setup](Scene& scene) { BuildMenuScene(scene, setup); });
  // Held through a shared pointer so that copies of the lambda count together, and so that the
  // count can change inside a lambda that is not mutable.
  auto gamesBuilt = std::make_shared<std::uint64_t>(0);
  scenes.Register(kGameSceneName, [setup, gamesBuilt](Scene& scene) {
    std::optional<std::uint64_t> seed;
    // With a base seed of 100 the first game gets 100, the second 101, the third 102: a run of
    // games is repeatable without every board being the same. Without a base seed the optional
    // stays empty, though the count still advances.
    if (setup.boardSeed) seed = *setup.boardSeed + *gamesBuilt;
    ++*gamesBuilt;
    BuildGameScene(scene, setup, seed);
  });
}

}  // namespace vantrel
