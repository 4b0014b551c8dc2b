/*
 * Writes the state of the running program as one JSON object, appended piece by piece to a single
 * string. StateDumpJson first gathers the game scene's view, board and mode into a DumpedGame,
 * then passes that, the engine and the scene loader to one function per group of keys. Each group
 * adds its keys to the same outer object, so the order of the calls is the order of the keys.
 * Values that need a game turn into null when there is no board with its logic.
 */
#include "app/state_dump.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/game_watch.h"
#include "app/play_options.h"
#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/combo_callout.h"
#include "board/drag_glow.h"
#include "board/keyboard_mover.h"
#include "board/move_hint.h"
#include "economy/bomb.h"
#include "economy/currency.h"
#include "economy/overtime.h"
#include "economy/power_up_script.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/game_mode_manager.h"
#include "modes/ready_start.h"
#include "persistence/achievements.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/json_text.h"
#include "rules/achievement_rules.h"
#include "rules/board_logic.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/ad_manager.h"
#include "shell/button_focus.h"
#include "shell/layout_shape.h"
#include "shell/menu_opener.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

// Appends "key": the caller then appends the value.
class JsonObject {
 public:
  // Opens the object at once. Nested objects append to the same string, so an inner one has to be
  // closed before the outer one gets its next key.
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  void Key(std::string_view key) {
    // The comma goes before each key but the first, so Close has no trailing comma to remove.
    if (!first_) out_ += ',';
    first_ = false;
    AppendJsonString(out_, key);
    out_ += ':';
  }
  void Close() { out_ += '}'; }

 private:
  std::string& out_;
  bool first_ = true;
};

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

void AppendText(std::string& out, const char* text) {
  // A null pointer becomes a bare null, which a reader can tell from an empty text, written as "".
  if (text != nullptr) {
    AppendJsonString(out, text);
  } else {
    out += "null";
  }
}

void AppendInt(std::string& out, std::optional<std::int32_t> value) {
  out += value ? std::to_string(*value) : "null";
}

// [[column 0 bottom to top], [column 1], ...]
template <class Grid>
void AppendGrid(std::string& out, const Grid& grid) {
  // Columns {1,2} and {3,4} come out as [[1,2],[3,4]]; an empty grid comes out as [].
  out += '[';
  for (std::size_t x = 0; x < grid.size(); ++x) {
    if (x > 0) out += ',';
    out += '[';
    for (std::size_t k = 0; k < grid[x].size(); ++k) {
      if (k > 0) out += ',';
      out += std::to_string(grid[x][k].Digit());
    }
    out += ']';
  }
  out += ']';
}

std::string PathOf(const SceneObject& object) {
  std::string path = object.name();
  // Climbs to the root and puts each parent's name in front: "Text" in "Panel" under "Canvas"
  // gives "Canvas/Panel/Text".
  for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
    path = o->name() + "/" + path;
  }
  return path;
}

// Keys each object by its name, or by its path where two objects share the name.
template <class Value>
void AppendByName(std::string& out, const std::vector<const SceneObject*>& objects, Value value) {
  std::map<std::string, int> holders;
  // Counts all the names before any key is written, so that the first holder of a shared name gets
  // its path too. With "Score", "Text" and "Text", the score keeps its short name and both texts
  // are keyed by path.
  for (const SceneObject* object : objects) ++holders[object->name()];
  JsonObject named(out);
  for (const SceneObject* object : objects) {
    named.Key(holders[object->name()] > 1 ? PathOf(*object) : object->name());
    AppendJsonString(out, value(*object));
  }
  named.Close();
}

void CollectLabels(const SceneObject& object, std::vector<const SceneObject*>& labelled) {
  // An inactive object hides everything below it, so the walk stops here. A disabled label is
  // merely left out itself: its children are still visited.
  if (!object.ActiveInTree()) return;
  const TextLabel* label = object.GetComponent<TextLabel>();
  if (label != nullptr && label->enabled()) labelled.push_back(&object);
  for (const auto& child : object.children()) CollectLabels(*child, labelled);
}

void AppendLabels(std::string& out, const SceneManager& scenes) {
  std::vector<const SceneObject*> labelled;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) {
      const auto* canvas = root->GetComponent<Canvas>();
      // A root without an enabled canvas is skipped with its whole tree. The test is made on roots
      // alone, so a canvas further down does not bring its labels in.
      if (canvas != nullptr && canvas->enabled()) CollectLabels(*root, labelled);
    }
  }
  // The label can be read without a null check, because CollectLabels lists just the objects that
  // have one.
  AppendByName(out, labelled,
               [](const SceneObject& object) { return object.GetComponent<TextLabel>()->text; });
}

// The texts a player reads on a button: its labels and its descendants', in hierarchy order.
void CollectTexts(const SceneObject& object, std::string& texts) {
  if (!object.ActiveInTree()) return;
  const TextLabel* label = object.GetComponent<TextLabel>();
  if (label != nullptr && label->enabled() && !label->text.empty()) {
    // The space goes between texts and not after them: "Bomb" and "3" give "Bomb 3". Empty labels
    // were passed over above, so they leave no double space.
    if (!texts.empty()) texts += ' ';
    texts += label->text;
  }
  for (const auto& child : object.children()) CollectTexts(*child, texts);
}

void CollectButtons(const SceneObject& object, std::vector<const SceneObject*>& buttons) {
  // Inactive branches are cut off as in CollectLabels. A disabled button is not listed, but
  // buttons below it still can be.
  if (!object.ActiveInTree()) return;
  const Button* button = object.GetComponent<Button>();
  if (button != nullptr && button->enabled()) buttons.push_back(&object);
  for (const auto& child : object.children()) CollectButtons(*child, buttons);
}

void AppendButtons(std::string& out, const SceneManager& scenes) {
  std::vector<const SceneObject*> buttons;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) CollectButtons(*root, buttons);
  }
  // The value is the text found on the button and below it; a button that shows no text is still
  // listed, with an empty string.
  AppendByName(out, buttons, [](const SceneObject& object) {
    std::string texts;
    CollectTexts(object, texts);
    return texts;
  });
}

// The 7 x 7 board's cells in window pixels, [x, y, w, h] from its top left; null without a
// board or a camera.
void AppendBoardRect(std::string& out, const Engine& engine, const BoardController* board) {
  const Camera* camera = engine.mainCamera();
  // Tests the board itself and not its logic, as the rectangle needs nothing but the board's
  // transform and the camera.
  if (board == nullptr || camera == nullptr) {
    out += "null";
    return;
  }
  constexpr float kEdge = 0.5f;
  const Transform& space = board->transform();
  // The corners lie half a unit outside the first and last cell positions: for a board of 7 they
  // run from -0.5 to 6.5, which spans 7 units.
  const Vector3 low = space.TransformPoint({-kEdge, -kEdge, 0.0f});
  const Vector3 high = space.TransformPoint({BOARD_SIZE - kEdge, BOARD_SIZE - kEdge, 0.0f});
  const Screen& screen = engine.screen();
  // Window pixels count downwards while the board's rows count upwards, so the top left corner
  // pairs the low x with the high y.
  const PointF topLeft = screen.ToOutput(camera->WorldToScreenPoint({low.x, high.y, 0.0f}).xy());
  const PointF bottomRight =
      screen.ToOutput(camera->WorldToScreenPoint({high.x, low.y, 0.0f}).xy());
  const auto pixels = [](float v) { return std::to_string(std::lround(v)); };
  // Width and height are rounded from the exact difference, not from the rounded corners. Edges at
  // 10.4 and 20.6 give x 10 and width 10, although the right edge alone would round to 21.
  out += "[" + pixels(topLeft.x) + "," + pixels(topLeft.y) + "," +
         pixels(bottomRight.x - topLeft.x) + "," + pixels(bottomRight.y - topLeft.y) + "]";
}

// What the dump reads of the active game scene; no board while none is made.
struct DumpedGame {
  // Set whenever hasBoard is true, because the board is taken from it. Code that has tested
  // hasBoard may therefore dereference it.
  std::optional<GameSceneView> view;
  const BoardController* board = nullptr;
  // Asks for more than a non-null board: its logic must exist too, so the digits can be read
  // without another check.
  bool hasBoard = false;
  GameMode mode = GameMode::None;
};

// A value of the game, or null outside a game.
void AppendGameBool(std::string& out, const DumpedGame& game, bool value) {
  // The argument is worked out before this test runs, so callers put their own hasBoard check in
  // front of anything that reads the view or the board.
  if (game.hasBoard) {
    AppendBool(out, value);
  } else {
    out += "null";
  }
}

// From "mode" to "callout": where the game stands.
void AppendGameState(JsonObject& dump, std::string& out, const DumpedGame& game) {
  const bool hasBoard = game.hasBoard;
  const BoardController* board = game.board;
  const auto gameInt = [&](const char* key, bool applies) {
    // The key is read from SafeMemory only in a game to which it applies. In a TimeAttack game
    // "time" is a number and "turns" is null; in a LimitedTurns game it is the other way round.
    AppendInt(out, hasBoard && applies ? std::optional(SafeMemory::GetInt(key)) : std::nullopt);
  };
  dump.Key("mode");
  const std::string_view modeName = PlayModeName(game.mode);  // a literal, ends in '\0'
  // A mode without a name gives null, the same as having no board.
  AppendText(out, hasBoard && !modeName.empty() ? modeName.data() : nullptr);
  dump.Key("ready");
  AppendGameBool(out, game, hasBoard && game.view->ready != nullptr && game.view->ready->ready);
  dump.Key("game_over");
  // Outside a game the tracker is asked with a null manager, and AppendGameBool then writes null
  // whatever it answered.
  AppendGameBool(out, game, TrackerGameOver(hasBoard ? game.view->modes : nullptr));
  dump.Key("finale_done");
  AppendGameBool(out, game, hasBoard && game.view->menu->finaleDone);
  dump.Key("score");
  gameInt(value_keys::kScore, true);
  dump.Key("time");
  gameInt(value_keys::kTime, game.mode == GameMode::TimeAttack);
  dump.Key("turns");
  gameInt(value_keys::kTurns, game.mode == GameMode::LimitedTurns);
  dump.Key("combo");
  gameInt(value_keys::kCombo, true);
  dump.Key("cascade");
  AppendGameBool(out, game, hasBoard && board->isDestroying());
  dump.Key("callout");
  const CascadePlayer* cascade = hasBoard ? game.view->cascade : nullptr;
  // The callout needs both the cascade player and its callout object; with either missing the
  // value is null, even during a game.
  AppendInt(out, cascade != nullptr && cascade->comboCallout != nullptr
                     ? std::optional(cascade->comboCallout->shownStep())
                     : std::nullopt);
}

// "balance", "stock" and "used": the credits and the power-ups.
void AppendHoldings(JsonObject& dump, std::string& out, const DumpedGame& game) {
  dump.Key("balance");
  // The credits and the stock do not depend on a game, so they are written as numbers in any
  // scene.
  AppendInt(out, Currency::GetBalance());
  dump.Key("stock");
  JsonObject stock(out);
  for (const char* key : {value_keys::kRegenLeft, value_keys::kOvertimeLeft,
                          value_keys::kWrongMoveLeft, value_keys::kBombLeft}) {
    stock.Key(key);
    // The tutorial plays on temporary counts: loading the stock would put it in their place.
    const bool temporary = game.hasBoard && game.mode == GameMode::Tutorial;
    // Outside the tutorial the count comes through PowerUps. In the tutorial it is read straight
    // from SafeMemory, which leaves the temporary counts as they are.
    AppendInt(out, temporary ? SafeMemory::GetInt(key) : PowerUps::GetPowerUpLeft(key));
  }
  stock.Close();
  dump.Key("used");
  if (game.hasBoard) {
    JsonObject used(out);
    // The flags are static members of the power-up classes, so no button object has to be found.
    // They are keyed by the same names as "stock", so the two objects can be compared key by key.
    for (const auto& [key, flag] : {std::pair{value_keys::kRegenLeft, Regenerate::used},
                                    std::pair{value_keys::kOvertimeLeft, Overtime::used},
                                    std::pair{value_keys::kWrongMoveLeft, WrongMove::used},
                                    std::pair{value_keys::kBombLeft, Bomb::used}}) {
      used.Key(key);
      AppendBool(out, flag);
    }
    used.Close();
  } else {
    out += "null";
  }
}

// From "aiming" to "hint": the power-up buttons' states and what the player points at,
// picks or is shown.
void AppendPointing(JsonObject& dump, std::string& out, const Engine& engine,
                    const DumpedGame& game) {
  const SceneObject* bombButton = game.hasBoard ? game.view->bombButton : nullptr;
  const Bomb* bomb = bombButton != nullptr ? bombButton->GetComponent<Bomb>() : nullptr;
  dump.Key("aiming");
  // Without a bomb button or its component this is false during a game, and null outside one.
  AppendGameBool(out, game, bomb != nullptr && bomb->picking);
  dump.Key("powerups");
  if (game.hasBoard) {
    JsonObject states(out);
    for (const SceneObject* button : {game.view->regenButton, game.view->overtimeButton,
                                      game.view->wrongMoveButton, game.view->bombButton}) {
      const auto* powerUp = button != nullptr ? button->GetComponent<PowerUpScript>() : nullptr;
      // A button that is absent or has no script is left out instead of being written as null, so
      // the object may hold fewer than four keys.
      if (powerUp == nullptr) continue;
      states.Key(powerUp->key());
      AppendText(out, PowerUpStateName(powerUp->State()));
    }
    states.Close();
  } else {
    out += "null";
  }

  const SceneObject* keysHolder = engine.scenes().FindWithTag(KeyboardMover::kTag);
  const auto* keys =
      game.hasBoard && keysHolder != nullptr ? keysHolder->GetComponent<KeyboardMover>() : nullptr;
  dump.Key("cursor");
  // The cursor is optional even when the mover exists; the value is null while it is unset, and
  // [x,y] otherwise.
  if (keys != nullptr && keys->cursor) {
    out += '[' + std::to_string(keys->cursor->x) + ',' + std::to_string(keys->cursor->y) + ']';
  } else {
    out += "null";
  }
  dump.Key("picked");
  if (keys != nullptr && keys->picked) {
    JsonObject picked(out);
    picked.Key(keys->picked->isColumn ? "column" : "row");
    out += std::to_string(keys->picked->number);
    picked.Close();
  } else {
    out += "null";
  }
  dump.Key("focus");
  const SceneObject* focusHolder = engine.scenes().FindWithTag(ButtonFocus::kTag);
  const auto* focus = focusHolder != nullptr ? focusHolder->GetComponent<ButtonFocus>() : nullptr;
  // Focus is looked up without asking for a game, so menus report it too. An empty name means that
  // nothing has the focus and becomes null.
  const std::string focused = focus != nullptr ? focus->FocusedName() : std::string();
  AppendText(out, focused.empty() ? nullptr : focused.c_str());
  dump.Key("glow");
  const DragGlow* glow =
      game.hasBoard ? game.board->sceneObject().GetComponent<DragGlow>() : nullptr;
  // The brackets are written in every case, so a missing glow and one with no lit cells both read
  // as [], never as null.
  out += '[';
  if (glow != nullptr) {
    for (std::size_t i = 0; i < glow->lit().size(); ++i) {
      if (i > 0) out += ',';
      out += '[' + std::to_string(glow->lit()[i].x) + ',' + std::to_string(glow->lit()[i].y) + ']';
    }
  }
  out += ']';
  dump.Key("hint");
  const MoveHint* hint =
      game.hasBoard ? game.board->sceneObject().GetComponent<MoveHint>() : nullptr;
  // The component may exist with no move on show, so both are tested before the move's line and
  // distance are read.
  if (hint != nullptr && hint->shown()) {
    JsonObject move(out);
    move.Key(hint->shown()->isColumn ? "column" : "row");
    out += std::to_string(hint->shown()->number);
    move.Key("distance");
    out += std::to_string(hint->shown()->distance);
    move.Close();
  } else {
    out += "null";
  }
}

// "board" and "queue": the digits.
void AppendDigits(JsonObject& dump, std::string& out, const DumpedGame& game) {
  dump.Key("board");
  if (game.hasBoard) {
    // Both grids go out column by column through AppendGrid, each cell as its digit.
    AppendGrid(out, game.board->boardLogic()->activeTiles);
  } else {
    out += "null";
  }
  dump.Key("queue");
  if (game.hasBoard) {
    AppendGrid(out, game.board->boardLogic()->prophecyTiles);
  } else {
    out += "null";
  }
}

// "music" and the three advertisements.
void AppendMedia(JsonObject& dump, std::string& out, const Engine& engine,
                 const SceneLoadManager* loader) {
  dump.Key("music");
  const SceneObject* audioHolder = engine.scenes().FindWithTag("AudioManager");
  const auto* audio = audioHolder != nullptr ? audioHolder->GetComponent<AudioManager>() : nullptr;
  // A track whose music file is missing or damaged is not heard, so none is said to play.
  const std::string track =
      audio != nullptr && !engine.audio().MusicFailed() ? audio->PlayingTrackName() : std::string();
  // No audio manager, failed music and an empty track name all end here as null.
  AppendText(out, track.empty() ? nullptr : track.c_str());
  const AdManager* ads = loader != nullptr ? loader->adManager : nullptr;
  dump.Key("banner_shown");
  // Each advertisement is tested link by link: with no loader, no manager or no such advertisement
  // the answer is false, not null.
  AppendBool(out, ads != nullptr && ads->banner != nullptr && ads->banner->IsShown());
  dump.Key("interstitial_shown");
  AppendBool(out, ads != nullptr && ads->interstitial != nullptr && ads->interstitial->IsShown());
  dump.Key("rewarded_shown");
  AppendBool(out, ads != nullptr && ads->rewardedVideo != nullptr && ads->rewardedVideo->IsShown());
}

// "achievements": each one's unlock day, or null while it is locked.
void AppendAchievements(JsonObject& dump, std::string& out) {
  dump.Key("achievements");
  JsonObject achievements(out);
  for (const AchievementInfo& info : kAchievements) {
    // Every entry of the table gets a key, locked or not, so a reader sees the full list of ids.
    achievements.Key(info.id);
    const std::optional<std::string> unlockedOn = Achievements::UnlockedOn(info.id);
    AppendText(out, unlockedOn ? unlockedOn->c_str() : nullptr);
  }
  achievements.Close();
}

// From "labels" to "board_rect": what the window shows and how it is laid out.
void AppendScreen(JsonObject& dump, std::string& out, const Engine& engine,
                  const SceneLoadManager* loader, const BoardController* board) {
  dump.Key("labels");
  AppendLabels(out, engine.scenes());
  dump.Key("buttons");
  AppendButtons(out, engine.scenes());
  const OutputSize window = engine.screen().output();
  dump.Key("window");
  out += "[" + std::to_string(window.width) + "," + std::to_string(window.height) + "]";
  dump.Key("layout");
  // Before a scene loader exists the layout is given as portrait.
  AppendText(out, LayoutShapeName(loader != nullptr ? loader->layoutShape : LayoutShape::Portrait));
  dump.Key("board_rect");
  AppendBoardRect(out, engine, board);
}

}  // namespace

std::string StateDumpJson(const Engine& engine) {
  std::string out;
  JsonObject dump(out);
  dump.Key("frame");
  out += std::to_string(engine.frameCount());
  const Scene* active = engine.scenes().GetActiveScene();
  dump.Key("scene");
  // The frame number is written in any case; the scene's name is null when no scene is active.
  AppendText(out, active != nullptr ? active->name().c_str() : nullptr);

  DumpedGame game;
  game.view = FindGameScene(engine.scenes());
  // No game scene leads to a null board, which in turn makes hasBoard false on the next line.
  game.board = game.view ? game.view->board : nullptr;
  game.hasBoard = game.board != nullptr && game.board->boardLogic() != nullptr;
  // The mode is a static value that can be read with no board present, so the steps below test
  // hasBoard before they let it decide anything.
  game.mode = GameModeManager::mode;
  AppendGameState(dump, out, game);
  AppendHoldings(dump, out, game);
  AppendPointing(dump, out, engine, game);
  AppendDigits(dump, out, game);
  const SceneLoadManager* loader = SceneLoadManager::Find(engine.scenes());
  AppendMedia(dump, out, engine, loader);
  AppendAchievements(dump, out);
  AppendScreen(dump, out, engine, loader, game.board);
  // Has to follow the last group: a key added later would land outside the object.
  dump.Close();
  return out;
}

}  // namespace vantrel
