#include "board/board_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/achievement_tracker.h"
#include "board/board_motion.h"
#include "board/col_row_mover.h"
#include "board/combo_callout.h"
#include "board/game_over_panel_controller.h"
#include "board/score_display.h"
#include "board/step_gains.h"
#include "board/tile_border.h"
#include "board/tile_parts.h"
#include "modes/game_mode_manager.h"
#include "modes/objective_tracker.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform_tweens.h"
#include "platform/routines/tween_hold.h"
#include "rules/cascade_resolver.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/audio_manager.h"
#include "shell/effect_names.h"
#include "shell/menu_opener.h"
#include "shell/player_preferences.h"

namespace vantrel {
namespace {

constexpr double FALL_SECONDS_PER_ROOT_CELL = 0.5;
// With reduced motion tiles fall in this part of the time, and nothing shakes.
constexpr double REDUCED_FALL_FACTOR = 0.4;

double FallSeconds(int cells) {
  const double seconds = std::sqrt(cells) * FALL_SECONDS_PER_ROOT_CELL;
  return PlayerPreferences::reducedMotion ? seconds * REDUCED_FALL_FACTOR : seconds;
}

constexpr double QUEUE_GROW_DURATION = 0.1;

// A new sequence that waits for its player (see PlayUnlessMenuHolds).
SequenceHandle PausedSequence(GameObject& owner) {
  SequenceHandle sequence = owner.engine().tweens().NewSequence();
  sequence.Pause();
  return sequence;
}

}  // namespace

Vector3 BoardController::ProphecyRestSize(int k) {
  return ACTIVE_SIZE - static_cast<float>(k) * SIZE_STEP;
}

void BoardController::OnFirstFrame() {
  boardLogic =
      boardSeed ? std::make_unique<BoardLogic>(*boardSeed) : std::make_unique<BoardLogic>();
  SetupDigitColours();
  SetupActiveTiles();
  SetupProphecyTiles();
  SetupGhostTiles();
  // The tiles start collapsed and hidden behind the countdown: no drag until it shows them.
  SetEnableTileColliders(false);
  SafeMemory::SetInt(value_keys::kScore, 0);
  if (GameModeManager::mode == GameMode::Tutorial) shakeDuration = 3.0f;
}

std::vector<RequiredReference> BoardController::RequiredReferences() const {
  return {{"gameModeManager", gameModeManager},
          {"tileTemplate", tileTemplate},
          {"prophecyTileTemplate", prophecyTileTemplate},
          {"ghostTileTemplate", ghostTileTemplate},
          {"menuOpener", menuOpener},
          {"gameOverPanelController", gameOverPanelController},
          {"tileMaterials", tileMaterials},
          {"scoreDisplay", scoreDisplay},
          {"powerupTransforms", powerupTransforms},
          {"WMLeftTxt", WMLeftTxt},
          {"WMLeftBtn", WMLeftBtn}};
}

void BoardController::SetupDigitColours() {
  for (int d = 0; d < DIGIT_COUNT; ++d) {
    MaterialOverrides overrides;
    if (tileMaterials[d]) {
      overrides.outlineColor = tileMaterials[d]->outlineColor;
      overrides.underlayColor = tileMaterials[d]->underlayColor;
    }
    props[d] = overrides;
  }
}

void BoardController::ShowDigit(GameObject& tile, int digit) const {
  auto* parts = tile.GetComponent<TileParts>();
  if (parts == nullptr || parts->label == nullptr) return;
  parts->digit = digit;
  parts->label->text = std::to_string(digit);
  if (digit >= 0 && digit < DIGIT_COUNT) parts->label->SetPropertyOverrides(props[digit]);
}

void BoardController::SetupActiveTiles() {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      GameObject* tile = Instantiate(*tileTemplate, gameObject());
      tile->SetName("Tile (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      tile->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
      tile->transform().SetLocalEulerAngles({});
      ShowDigit(*tile, boardLogic->activeTiles[x][y].Digit());
      activeTileObjects[x][y] = tile;
    }
  }
}

void BoardController::SetupProphecyTiles() {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject* tile = Instantiate(*prophecyTileTemplate, gameObject());
      tile->SetName("Prophecy Tile (" + std::to_string(x) + ", " + std::to_string(k) + ")");
      tile->transform().SetLocalPosition(
          {static_cast<float>(x), static_cast<float>(BOARD_SIZE + k), 0.0f});
      tile->transform().SetLocalEulerAngles({});
      ShowDigit(*tile, boardLogic->prophecyTiles[x][k].Digit());
      prophecyTileObjects[x][k] = tile;
      prophecyTileScale[x][k] = ProphecyRestSize(k);
    }
  }
}

void BoardController::SetupGhostTiles() {
  ghostTiles[0] = CreateGhostTile(*activeTileObjects[0][0], {0.0f, 7.0f, 0.0f});
  ghostTiles[1] = CreateGhostTile(*activeTileObjects[0][BOARD_SIZE - 1], {0.0f, -7.0f, 0.0f});
}

GameObject* BoardController::CreateGhostTile(GameObject& tile, Vector3 offset) {
  GameObject* ghost = Instantiate(*ghostTileTemplate, gameObject());
  ghost->transform().SetLocalPosition(tile.transform().localPosition() + offset);
  ghost->SetName(tile.name() + " Ghost");
  ghost->transform().SetLocalEulerAngles({});
  ghost->transform().SetLocalScale(ACTIVE_SIZE);
  const auto* from = tile.GetComponent<TileParts>();
  auto* to = ghost->GetComponent<TileParts>();
  if (from != nullptr && to != nullptr && from->label != nullptr && to->label != nullptr) {
    to->digit = from->digit;
    to->label->text = from->label->text;
    to->label->SetFontSharedMaterial(from->label->fontSharedMaterial());
  }
  return ghost;
}

void BoardController::UpdateDigitsBasic() {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      ShowDigit(*activeTileObjects[x][y], boardLogic->activeTiles[x][y].Digit());
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      ShowDigit(*prophecyTileObjects[x][k], boardLogic->prophecyTiles[x][k].Digit());
    }
  }
}

void BoardController::ShiftInsert(int number, bool isFirstElement, bool isColumn) {
  ShiftBy(number, isFirstElement ? -1 : 1, isColumn);
}

void BoardController::ShiftBy(int number, int distance, bool isColumn) {
  if (number < 0 || number >= BOARD_SIZE) return;
  std::array<GameObject*, BOARD_SIZE> line{};
  for (int i = 0; i < BOARD_SIZE; ++i) {
    line[i] = isColumn ? activeTileObjects[number][i] : activeTileObjects[i][number];
  }
  for (int i = 0; i < BOARD_SIZE; ++i) {
    const int to = ((i + distance) % BOARD_SIZE + BOARD_SIZE) % BOARD_SIZE;
    (isColumn ? activeTileObjects[number][to] : activeTileObjects[to][number]) = line[i];
  }
}

void BoardController::SetEnableBoard(bool enable) {
  // A finished explosion stays finished: only effects that hiding froze resume.
  for (ParticleSystem* effect : gameObject().GetComponentsInChildren<ParticleSystem>()) {
    effect->SetEnabled(enable);
    if (!enable && effect->isPlaying()) effect->Pause();
    if (enable && effect->isPaused()) effect->Play();
  }
  auto exploding = [](const Renderer& renderer) {
    const GameObject* parent = renderer.gameObject().parent();
    const ColRowMover* mover = parent != nullptr ? parent->GetComponent<ColRowMover>() : nullptr;
    return mover != nullptr && mover->tileToRemove;
  };
  // Ghost tiles show only during a drag, which their own script sees to on the next frame;
  // switched on here they would flash up for the frame in between.
  auto ghost = [this](const Renderer& renderer) {
    const GameObject* parent = renderer.gameObject().parent();
    return std::find(ghostTiles.begin(), ghostTiles.end(), parent) != ghostTiles.end();
  };
  auto keep = [&](const Renderer& renderer) {
    return exploding(renderer) || (enable && ghost(renderer));
  };
  for (TextLabel* label : gameObject().GetComponentsInChildren<TextLabel>()) {
    if (!keep(*label)) label->SetEnabled(enable);
  }
  for (SpriteRenderer* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>()) {
    if (!keep(*sprite)) sprite->SetEnabled(enable);
  }
  if (!isDestroying) SetEnableTileColliders(enable);
}

void BoardController::SetEnableTileColliders(bool enable) {
  // A finished game takes no more moves, whoever asks.
  enable = enable && !TrackerGameOver(gameModeManager);
  for (BoxCollider2D* collider : gameObject().GetComponentsInChildren<BoxCollider2D>()) {
    collider->SetEnabled(enable);
  }
}

void BoardController::SetEnableColRowMovers(bool enable) {
  for (ColRowMover* mover : gameObject().GetComponentsInChildren<ColRowMover>()) {
    mover->SetEnabled(enable);
  }
}

void BoardController::ScaleTilesDown() {
  if (scalingSequence.IsActive()) scalingSequence.Kill();
  scalingSequence = engine().tweens().NewSequence();
  const Vector3 nothing{0.0f, 0.0f, 0.0f};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject& tile = *prophecyTileObjects[x][k];
      if (isDestroying) prophecyTileScale[x][k] = tile.transform().localScale();
      scalingSequence.Join(TweenScale(tile, nothing, INITIAL_SCALE_DURATION, Ease::InOutSine));
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
      scalingSequence.Join(
          TweenScale(*activeTileObjects[x][y], nothing, INITIAL_SCALE_DURATION, Ease::InOutSine));
    }
  }
  for (GameObject* button : powerupTransforms) {
    if (button != nullptr) TweenScale(*button, nothing, INITIAL_SCALE_DURATION, Ease::InOutSine);
  }
  scalingSequence.Play();
}

void BoardController::ScaleTilesUp() {
  if (scalingSequence.IsActive()) scalingSequence.Kill();
  scalingSequence = engine().tweens().NewSequence();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      scalingSequence.Join(TweenScale(*prophecyTileObjects[x][k], prophecyTileScale[x][k],
                                      INITIAL_SCALE_DURATION, Ease::InOutSine));
      if (isDestroying) prophecyTileScale[x][k] = ProphecyRestSize(k);
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
      scalingSequence.Join(TweenScale(*activeTileObjects[x][y], ACTIVE_SIZE, INITIAL_SCALE_DURATION,
                                      Ease::InOutSine));
    }
  }
  for (GameObject* button : powerupTransforms) {
    if (button != nullptr)
      TweenScale(*button, ACTIVE_SIZE, INITIAL_SCALE_DURATION, Ease::InOutSine);
  }
  scalingSequence.Play();
}

bool BoardController::MenuHoldsBoard() const {
  return menuOpener != nullptr && menuOpener->HoldsBoard();
}

void BoardController::HoldAnimations() {
  PauseIfPlaying(fallingSequence);
  PauseIfPlaying(scalingHiddenSequence);
  PauseIfPlaying(shakingSequence);
}

void BoardController::ResumeAnimations() {
  PlayIfUnfinished(fallingSequence);
  PlayIfUnfinished(scalingHiddenSequence);
  PlayIfUnfinished(shakingSequence);
}

void BoardController::PlayUnlessMenuHolds(const TweenHandle& sequence) const {
  if (finishUnseen_) {
    sequence.Complete();
  } else if (!MenuHoldsBoard()) {
    sequence.Play();
  }
}

void BoardController::FinishCascadeUnseen() {
  finishUnseen_ = true;
  for (const SequenceHandle* held : {&shakingSequence, &fallingSequence, &scalingHiddenSequence}) {
    if (held->IsActive()) held->Complete();
  }
}

void BoardController::CountTurn() {
  if (gameModeManager == nullptr) return;
  if (gameModeManager->tracker != nullptr) gameModeManager->tracker->OnMoveScored();
}

Routine BoardController::DestroyMatchedTiles(TileList tilesToRemove, bool powerup) {
  isDestroying = true;
  if (!powerup) ++tally.moves;
  CascadeResolver resolver(*boardLogic, [this] { CountTurn(); });
  resolver.Begin(std::move(tilesToRemove), powerup);
  if (TutorialWaitsForCascade()) ResetTutorialHighlights();
  while (resolver.HasStep()) {
    const CascadeStep step = resolver.Score();
    if (scoreDisplay != nullptr) scoreDisplay->ShowScore(step.combo);
    AudioManager::PlayEffect(engine().scenes(), step.combo >= 2 ? kComboSound : kScoreSound);

    TileList tiles;
    for (const BoardCoord& c : step.tiles) {
      if (IsOnBoard(c.x, c.y)) tiles.push_back(c);
    }
    tally.maxCombo = std::max(tally.maxCombo, step.combo);
    tally.tilesCleared += static_cast<int>(tiles.size());
    if (stepGains != nullptr) stepGains->Show(tiles, step.gain);
    if (comboCallout != nullptr) comboCallout->Show(step.combo);
    if (achievements != nullptr) achievements->OnStepScored(step.combo);
    co_await ShakeStage(tiles);
    ExplodeStage(tiles);
    co_await ParticleWaitStage(tiles);

    std::array<int, BOARD_SIZE> fall{};
    for (const BoardCoord& c : tiles) ++fall[c.x];
    co_await FallStage(fall, tiles);

    // Objects return to their cells, the model moves on and the labels follow it, all in
    // this one frame: the digits seem to stay where they fell.
    SnapBackStage(fall);
    resolver.Remove();
    UpdateDigitsBasic();
    PlayUnlessMenuHolds(scalingHiddenSequence);
    co_await Wait::For(scalingHiddenSequence);
  }

  if (!MenuHoldsBoard()) SetEnableTileColliders(true);
  isDestroying = false;
  if (resolver.ShowsDeadBoardNotice(TrackerGameOver(gameModeManager))) {
    RoutineHandle notice = StartRoutine(AnimateGameOverNotification());
    if (gameOverPanelController != nullptr) gameOverPanelController->notificationRoutine = notice;
    co_await Wait::For(notice);
  }
  if (TutorialWaitsForCascade() && gameModeManager->tracker != nullptr) {
    gameModeManager->tracker->OnSectionTaskDone();
  }
}

bool BoardController::TutorialWaitsForCascade() const {
  if (gameModeManager == nullptr) return false;
  const int section = gameModeManager->TutorialSection();
  return section == 1 || section == 2;
}

void BoardController::ResetTutorialHighlights() {
  for (const auto& column : activeTileObjects) {
    for (GameObject* tile : column) ShowTileBorder(*tile, gameModeManager->normalBorder);
  }
}

Routine BoardController::ShakeStage(TileList tiles) {
  shakingSequence = PausedSequence(gameObject());
  for (const BoardCoord& c : tiles) {
    shakingSequence.Join(
        ShakePosition(*activeTileObjects[c.x][c.y],
                      ShakeSettings::Steady(shakeDuration, ShakeStrength(0.1f), 10000)));
  }
  PlayUnlessMenuHolds(shakingSequence);
  co_await Wait::For(shakingSequence);
}

void BoardController::ExplodeStage(const TileList& tiles) {
  AudioManager::PlayEffect(engine().scenes(), kExplosionSound);
  for (const BoardCoord& c : tiles) {
    GameObject& tile = *activeTileObjects[c.x][c.y];
    if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = true;
    if (const auto* parts = tile.GetComponent<TileParts>()) {
      parts->SetFaceEnabled(false);
      if (parts->burst != nullptr && !PlayerPreferences::reducedMotion) parts->burst->Play();
    }
  }
}

Routine BoardController::ParticleWaitStage(TileList tiles) {
  bool particlesPlaying = true;
  while (particlesPlaying) {
    particlesPlaying = false;
    for (const BoardCoord& c : tiles) {
      auto* parts = activeTileObjects[c.x][c.y]->GetComponent<TileParts>();
      ParticleSystem* effect = parts != nullptr ? parts->burst : nullptr;
      if (effect != nullptr && finishUnseen_) effect->Stop();
      if (effect != nullptr && effect->isPlaying()) {
        particlesPlaying = true;
        break;
      }
    }
    co_await Wait::NextFrame();
  }
}

Routine BoardController::FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles) {
  fallingSequence = PausedSequence(gameObject());
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      int f = 0;
      for (const BoardCoord& c : tiles) {
        if (c.x == x && c.y < y) ++f;
      }
      fallingSequence.Join(TweenLocalY(*activeTileObjects[x][y], static_cast<float>(y - f),
                                       FallSeconds(f), Ease::OutQuad));
    }
    const int F = fall[x];
    const double seconds = FallSeconds(F);
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject& tile = *prophecyTileObjects[x][k];
      fallingSequence.Join(
          TweenLocalY(tile, static_cast<float>(BOARD_SIZE + k - F), seconds, Ease::OutQuad));
      // The rest size of the cell it lands in; on the board that is the full size.
      Vector3 size = ACTIVE_SIZE + static_cast<float>(F - k) * SIZE_STEP;
      if (size.x > 1.0f) size = ACTIVE_SIZE;
      fallingSequence.Join(TweenScale(tile, size, seconds, Ease::OutQuad));
    }
  }
  PlayUnlessMenuHolds(fallingSequence);
  co_await Wait::For(fallingSequence);
}

void BoardController::SnapBackStage(const std::array<int, BOARD_SIZE>& fall) {
  scalingHiddenSequence = PausedSequence(gameObject());
  const bool showNow = !MenuHoldsBoard();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      GameObject& tile = *activeTileObjects[x][y];
      tile.transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
      if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = false;
      if (!showNow) continue;
      if (const auto* parts = tile.GetComponent<TileParts>()) parts->SetFaceEnabled(true);
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject& tile = *prophecyTileObjects[x][k];
      tile.transform().SetLocalPosition(
          {static_cast<float>(x), static_cast<float>(BOARD_SIZE + k), 0.0f});
      if (fall[x] < PROPHECY_HEIGHT - k) {
        // The digit of this cell came down from higher in the queue.
        tile.transform().SetLocalScale(ProphecyRestSize(k));
      } else {
        tile.transform().SetLocalScale(SPAWN_SIZE);
        scalingHiddenSequence.Join(
            TweenScale(tile, ProphecyRestSize(k), QUEUE_GROW_DURATION, Ease::InOutSine));
      }
    }
  }
}

void BoardController::NudgeLine(int number, bool isColumn) {
  if (nudgeShake_.IsActive()) {
    nudgeShake_.Kill();
    nudged_.Rest();
  }
  nudged_ = LineFaces(*this, number, isColumn);
  ShakeSettings settings;
  settings.duration = NUDGE_DURATION;
  const float strength = ShakeStrength(NUDGE_STRENGTH);
  settings.strength = isColumn ? Float3{0.0f, strength, 0.0f} : Float3{strength, 0.0f, 0.0f};
  settings.vibrato = NUDGE_VIBRATO;
  // One shake moves the whole line, so that its faces keep together.
  LineFaces* faces = &nudged_;
  nudgeShake_ = engine().tweens().Shake([] { return Float3{}; },
                                        [faces](const Float3& offset) {
                                          faces->Place({offset[0], offset[1]}, 1.0f);
                                        },
                                        settings);
  nudgeShake_.SetLink(gameObject().lifetime());
}

Routine BoardController::AnimateGameOverNotification() {
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = true;
  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(true);
  ScaleTilesDown();
  co_await Wait::For(scalingSequence);

  SetEnableBoard(false);
  if (gameOverPanelController != nullptr) co_await gameOverPanelController->Animate();

  SetEnableBoard(true);
  ScaleTilesUp();
  co_await Wait::For(scalingSequence);

  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(false);
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = false;
}

}  // namespace vantrel
