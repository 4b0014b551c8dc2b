/*
 * Plays the game by itself through pointer events, as a player's hand would. BeforeFrame moves
 * through three states: it watches until the menu, a tutorial message or the board waits for
 * input, thinks for a random pause, then acts. Acting means playing back plan_, a list of pointer
 * steps that the Plan methods fill and BeforeFrame empties one step per call. Act chooses the plan
 * from the tutorial section, the completing moves and the aids still left. A planner that cannot
 * act leaves the state alone, so the choice is made again on the next frame.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "app/game_watch.h"
#include "board/board_controller.h"
#include "board/game_phase.h"
#include "board/tile_view.h"
#include "economy/bomb.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/game_mode_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "rules/board_logic.h"
#include "rules/match_finder.h"
#include "rules/move_search.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/menu_opener.h"
#include "shell/root_object_finders.h"

namespace vantrel {
namespace {

// Seconds a move is thought over, and frames a drag takes per cell.
constexpr double kThinkMin = 0.35;
constexpr double kThinkMax = 1.1;
constexpr int kFramesPerCell = 5;
// Short drags are stretched to this: one cell would take 5 frames and gets 8, while three cells
// take their 15.
constexpr int kMinDragFrames = 8;
// The grabbed tile: the middle of its line, so that it never wraps itself.
constexpr int kGrabIndex = 3;

// Eases a drag in and out for t from 0 to 1. The speed is zero at both ends: 0.25 gives about
// 0.16, 0.5 gives 0.5 and 1 gives 1.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// Searches depth first, starting with the object itself, so the first of several equal names in
// tree order is returned.
SceneObject* FindDescendant(SceneObject& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (const auto& child : object.children()) {
    if (SceneObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// A missing board gives an empty list just as a dead one does. Act takes the leading entries as
// the best moves, so it relies on the largest removed count coming first.
std::vector<BotShift> FindCompletingShifts(const GameSceneView& view) {
  if (view.board == nullptr || view.board->boardLogic() == nullptr) return {};
  return FindCompletingMoves(*view.board->boardLogic());
}

std::optional<BotShift> FindNonCompletingShift(const GameSceneView& view) {
  if (view.board == nullptr || view.board->boardLogic() == nullptr) return std::nullopt;
  const BoardGrid& board = view.board->boardLogic()->activeTiles;
  // Rows are tried before columns, each by one cell, and the first harmless shift is taken.
  for (const bool isColumn : {false, true}) {
    for (int number = 0; number < BOARD_SIZE; ++number) {
      // The line one cell on (right, or up), as the move would leave it.
      BoardGrid shifted = board;
      for (int i = 0; i < BOARD_SIZE; ++i) {
        // Each cell takes the digit of the one before it, and cell 0 wraps round: (0 + 7 - 1) % 7
        // = 6.
        const int from = (i + BOARD_SIZE - 1) % BOARD_SIZE;
        if (isColumn) {
          shifted[number][i] = board[number][from];
        } else {
          shifted[i][number] = board[from][number];
        }
      }
      if (MatchFinder::FindMatchingTiles(shifted).empty()) return BotShift{number, 1, isColumn, 0};
    }
  }
  return std::nullopt;
}

AutoplayBot::AutoplayBot(Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

bool AutoplayBot::MessageWaits(const GameSceneView& view) const {
  if (GameModeManager::mode != GameMode::Tutorial || view.continueButton == nullptr) return false;
  if (view.menu->HoldsBoard() || view.menu->finaleDone) return false;
  // The scale test waits for the button to finish growing; 0.999 leaves room for rounding. A
  // pointer already held down would spoil the click.
  return view.modes->tutorialShown && !view.modes->tutorialOpens &&
         view.continueButton->transform().localScale().x > 0.999f && !engine_.input().isPressed();
}

bool AutoplayBot::BoardWaitsForMove(const GameSceneView& view) const {
  if (view.phase == nullptr || !view.phase->Settled() || view.modes->tracker == nullptr ||
      view.tiles == nullptr) {
    return false;
  }
  // One corner tile stands for the whole board: its scale tells whether the tiles have grown in,
  // its collider whether they take drags.
  const SceneObject* corner = view.tiles->activeTileObjects()[0][0];
  if (corner == nullptr || corner->transform().localScale().x < 0.999f) return false;
  const auto* collider = corner->GetComponent<BoxCollider>();
  return collider != nullptr && collider->enabled() && !engine_.input().isPressed();
}

void AutoplayBot::BeforeFrame() {
  // A plan is played to its end without looking at the game again, so the planners must work out
  // their positions beforehand.
  if (state_ == State::Acting) {
    // One pointer event (or a still frame) per frame, as a hand would make them.
    if (next_ < plan_.size()) {
      const Step step = plan_[next_++];
      if (!step.wait) Queue(step.type, step.screen);
      return;
    }
    // The call that finds the plan used up does nothing else, which leaves one frame without input
    // before the bot looks again.
    plan_.clear();
    next_ = 0;
    state_ = State::Watching;
    return;
  }
  const auto view = FindGameScene(engine_.scenes());
  if (!view && !modeChosen_) {
    ChooseModeInMenu();
    return;
  }
  if (!view || !(BoardWaitsForMove(*view) || MessageWaits(*view))) {
    // The end of the game drops the thought. Any other interruption keeps the old thinkUntil_, so
    // the bot may act as soon as the board waits again.
    if (state_ == State::Thinking && view && TrackerGameOver(view->modes)) {
      state_ = State::Watching;
    }
    return;
  }
  if (state_ == State::Watching) {
    std::uniform_real_distribution<double> pause(kThinkMin, kThinkMax);
    // At time 10.0 a pause of 0.6 makes the bot act on the first frame at or after 10.6.
    thinkUntil_ = engine_.time() + pause(random_);
    state_ = State::Thinking;
    return;
  }
  if (engine_.time() < thinkUntil_) return;
  Act(*view);
}

void AutoplayBot::Act(const GameSceneView& view) {
  if (MessageWaits(view)) {
    PlanClick(view.continueButton);
    return;
  }
  // Sections 3 and up ask for particular actions; lower values go on to the ordinary choice of a
  // move.
  const int section = view.modes->TutorialSection();
  if (section >= 3) {
    ActInTutorial(view, section);
    return;
  }
  const std::vector<BotShift> shifts = FindCompletingShifts(view);
  if (!shifts.empty()) {
    // Among the moves that remove the most tiles, any one.
    std::size_t best = 0;
    while (best + 1 < shifts.size() && shifts[best + 1].removed == shifts[0].removed) ++best;
    // Both ends are included: removed counts of 5, 5 and 3 give best = 1, so either of the first
    // two moves can be picked.
    std::uniform_int_distribution<std::size_t> pick(0, best);
    PlanDrag(view, shifts[pick(random_)]);
    return;
  }
  // A dead board: the way out the game offers, before giving up.
  if (!Regenerate::used && SafeMemory::GetInt(value_keys::kRegenLeft) >= 1 &&
      PlanClick(view.regenButton)) {
    return;
  }
  if (!Bomb::used && SafeMemory::GetInt(value_keys::kBombLeft) >= 1) {
    // The range 1 to 5 keeps the bomb off the outermost cells.
    std::uniform_int_distribution<int> cell(1, BOARD_SIZE - 2);
    PlanBomb(view, cell(random_), cell(random_));
    return;
  }
  // PlanGiveUp sets the flag, which keeps a finished game from being given up again while the
  // board still looks ready.
  if (!gaveUp_) PlanGiveUp(view);
}

void AutoplayBot::ActInTutorial(const GameSceneView& view, int section) {
  switch (section) {
    case 3:
      PlanClick(view.regenButton);
      break;
    case 4:
      PlanClick(view.overtimeButton);
      break;
    case 5:
      // This section takes two plans: the first switches the aid on, and a later call, finding it
      // active, drags a line that completes nothing.
      if (!WrongMove::active) {
        PlanClick(view.wrongMoveButton);
      } else if (const auto shift = FindNonCompletingShift(view)) {
        PlanDrag(view, *shift);
      }
      break;
    case 6:
      PlanBomb(view, BOARD_SIZE / 2, BOARD_SIZE / 2);
      break;
    default:
      PlanGiveUp(view);
      break;
  }
}

// Returns false with plan_ untouched when the button is missing, off the canvas or still growing,
// so callers can try something else. On success it replaces the old plan.
bool AutoplayBot::PlanClick(const SceneObject* button) {
  if (button == nullptr) return false;
  const CanvasPlacement placed = PlaceOnCanvas(*button);
  if (!placed.onCanvas || placed.scale.x < 0.999f) return false;
  const Vector2 at = placed.screenRect.center();
  plan_.clear();
  next_ = 0;
  plan_.push_back({WindowEvent::Type::PointerDown, at});
  plan_.push_back({WindowEvent::Type::PointerUp, at});
  // A still frame after the release; PlanBomb appends to this plan and needs the gap between the
  // button and the tile.
  plan_.push_back({WindowEvent::Type::PointerMove, at, true});
  state_ = State::Acting;
  return true;
}

void AutoplayBot::PlanBomb(const GameSceneView& view, int x, int y) {
  const Camera* camera = engine_.mainCamera();
  const SceneObject* tile = view.tiles->activeTileObjects()[x][y];
  // PlanClick comes last because it changes the plan: without a camera or a tile the button must
  // not be pressed at all.
  if (camera == nullptr || tile == nullptr || !PlanClick(view.bombButton)) return;
  const Vector2 at = camera->WorldToScreenPoint(tile->transform().position()).xy();
  plan_.push_back({WindowEvent::Type::PointerDown, at});
  plan_.push_back({WindowEvent::Type::PointerMove, at, true});
  plan_.push_back({WindowEvent::Type::PointerUp, at});
}

void AutoplayBot::ChooseModeInMenu() {
  SceneObject* canvas = Util::FindRootObjectByName(engine_.scenes(), "MenuCanvas", "");
  SceneObject* button = canvas != nullptr ? FindDescendant(*canvas, "TimeAttackBtn") : nullptr;
  // Leaves the state as it is, so the search is repeated each frame until the button shows.
  if (button == nullptr || !button->ActiveInTree() || engine_.input().isPressed()) return;
  // Once the menu has grown to its full size, as a player waits for it.
  if (PlaceOnCanvas(*button).scale.x < 0.999f) return;
  if (state_ == State::Watching) {
    std::uniform_real_distribution<double> pause(kThinkMin, kThinkMax);
    thinkUntil_ = engine_.time() + pause(random_);
    state_ = State::Thinking;
    return;
  }
  if (engine_.time() < thinkUntil_) return;
  // Stays false when the click could not be planned, and the next frame tries again.
  modeChosen_ = PlanClick(button);
}

void AutoplayBot::PlanDrag(const GameSceneView& view, const BotShift& shift) {
  const Camera* camera = engine_.mainCamera();
  const TileView& tiles = *view.tiles;
  SceneObject* tile = shift.isColumn ? tiles.activeTileObjects()[shift.number][kGrabIndex]
                                     : tiles.activeTileObjects()[kGrabIndex][shift.number];
  if (camera == nullptr || tile == nullptr) return;
  // The shortest way round: 4 cells up is 3 cells down.
  const int cells = shift.distance > BOARD_SIZE / 2 ? shift.distance - BOARD_SIZE : shift.distance;
  const Vector3 from = tile->transform().position();
  // A cell is one world unit. With cells between -3 and 3, a drag from index 3 ends within 0 to 6,
  // on the board.
  const Vector3 to = from + (shift.isColumn ? Vector3{0.0f, static_cast<float>(cells), 0.0f}
                                            : Vector3{static_cast<float>(cells), 0.0f, 0.0f});
  const Vector2 start = camera->WorldToScreenPoint(from).xy();
  const Vector2 end = camera->WorldToScreenPoint(to).xy();

  plan_.clear();
  next_ = 0;
  plan_.push_back({WindowEvent::Type::PointerDown, start});
  plan_.push_back({WindowEvent::Type::PointerMove, start, true});
  const int frames = std::max(kMinDragFrames, std::abs(cells) * kFramesPerCell);
  // Starting at 1 and including frames makes the last t exactly 1, so the pointer arrives on end
  // before the still frame and the release.
  for (int i = 1; i <= frames; ++i) {
    const float t = SmoothStep(static_cast<float>(i) / static_cast<float>(frames));
    plan_.push_back({WindowEvent::Type::PointerMove, start + (end - start) * t});
  }
  plan_.push_back({WindowEvent::Type::PointerMove, end, true});
  plan_.push_back({WindowEvent::Type::PointerUp, end});
  state_ = State::Acting;
  // Counts drags when they are planned, before any of their steps is played.
  ++drags_;
}

// Unlike PlanClick, this does not wait for the button to reach full size.
void AutoplayBot::PlanGiveUp(const GameSceneView& view) {
  if (view.endGameButton == nullptr) return;
  const CanvasPlacement placed = PlaceOnCanvas(*view.endGameButton);
  if (!placed.onCanvas) return;
  const Vector2 at = placed.screenRect.center();
  plan_.clear();
  next_ = 0;
  // The first press arms the button and the second confirms. With the still frames the plan takes
  // 2 * (2 + 12) = 28 frames.
  for (int press = 0; press < 2; ++press) {
    plan_.push_back({WindowEvent::Type::PointerDown, at});
    plan_.push_back({WindowEvent::Type::PointerUp, at});
    // A short beat between the presses, well inside the second the button stays armed.
    for (int i = 0; i < 12; ++i) plan_.push_back({WindowEvent::Type::PointerMove, at, true});
  }
  state_ = State::Acting;
  gaveUp_ = true;
}

void AutoplayBot::Queue(WindowEvent::Type type, Vector2 screen) {
  engine_.input().Queue(engine_.screen().PointerWindowEvent(type, screen));
}

}  // namespace vantrel
