#include "scenes/play_cues.h"

#include <string>

#include "board/board_controller.h"
#include "board/board_turn_over.h"
#include "board/drag_glow.h"
#include "board/game_phase.h"
#include "economy/bomb.h"
#include "economy/dead_board_cue.h"
#include "economy/overtime.h"
#include "economy/power_up_looks.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/end_game_btn.h"
#include "platform/engine/button.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "scenes/game_hud.h"
#include "scenes/ui_kit.h"

namespace vantrel {
namespace {

using ui::kInk;
using ui::Label;
using ui::Material;
using ui::Panel;
using ui::Ui;

// Canvas units from the centre of the 1080 x 1920 layout. The line stands under the board
// left of Give Up, over the credits (which a dead board does not change), clear of the board's
// lower edge at -672 and of the power-up buttons' glows.
constexpr Vector2 kDeadBoardLineAt{-215.0f, -755.0f};
constexpr Vector2 kDeadBoardLineSize{560.0f, 124.0f};
// Between Give Up and the power-up buttons, over the buttons' upper edge.
constexpr Vector2 kStoreNoteAt{0.0f, -826.0f};
constexpr Vector2 kStoreNoteSize{420.0f, 50.0f};
constexpr Color kNoteBacking{10, 16, 40, 225};
// Opaque: the credits under it do not show through.
constexpr Color kLineBacking{22, 30, 62, 255};
constexpr Color kGlow{255, 214, 90, 0};
constexpr float kGlowWidth = 10.0f;

// A ring round a button, lit by the dead-board cue: four strips just outside its edges, so
// that the button's face and caption stay as they are. It never takes the pointer.
SceneObject* AddGlow(SceneObject& button) {
  SceneObject* glow = ui::Stretched(button, "CueGlow");
  struct Strip {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  };
  constexpr float t = kGlowWidth;
  const Strip strips[] = {
      {"Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {2.0f * t, t}},
      {"Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {2.0f * t, t}},
      {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {t, 0.0f}},
      {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {t, 0.0f}},
  };
  for (const Strip& strip : strips) {
    SceneObject* part = Ui(*glow, strip.name, strip.size);
    auto* rect = part->GetComponent<UiRect>();
    rect->anchorMin = strip.anchorMin;
    rect->anchorMax = strip.anchorMax;
    rect->pivot = strip.pivot;
    Panel(*part, kGlow, 0.5f)->raycastTarget = false;
  }
  glow->SetActive(false);
  return glow;
}

}  // namespace

PlayCues AddPlayCues(const GameHud& hud, BoardController& board, GamePhase& phase) {
  PlayCues cues;
  SceneObject& canvas = *hud.canvas;
  const auto noteText = Material({255, 236, 150, 255}, kInk, 0.08f);

  auto* looks = canvas.AddComponent<PowerUpLooks>();
  SceneObject* note = Ui(canvas, "StoreNote", kStoreNoteSize, kStoreNoteAt);
  Panel(*note, kNoteBacking, 0.5f)->raycastTarget = false;
  Label(*Ui(*note, "StoreNoteTxt", kStoreNoteSize), PowerUpLooks::kNoteText, 32.0f, noteText);
  looks->note = note;
  const auto checkMark = Material({140, 240, 150, 255}, kInk, 0.1f);
  PowerUpScript* const powerUps[] = {hud.powerUps.regenerate, hud.powerUps.overtime,
                                     hud.powerUps.wrongMove, hud.powerUps.bomb};
  for (std::size_t i = 0; i < looks->slots.size(); ++i) {
    PowerUpScript* powerUp = powerUps[i];
    SceneObject& button = powerUp->sceneObject();
    PowerUpLooks::Slot& slot = looks->slots[i];
    slot.powerUp = powerUp;
    slot.face = button.GetComponent<Image>();
    for (const auto& child : button.children()) {
      if (auto* text = child->GetComponent<TextLabel>()) slot.texts.push_back(text);
    }
    SceneObject* mark = Ui(button, "UsedMark", {60.0f, 50.0f}, {70.0f, -28.0f});
    Label(*mark, "\u2713", 40.0f, checkMark);
    mark->SetActive(false);
    slot.usedMark = mark;
    // After the button's own action, which leaves an empty button as it was.
    if (auto* press = button.GetComponent<Button>()) {
      press->onClick.AddListener([looks, i] { looks->Pressed(i); });
    }
  }
  cues.powerUpLooks = looks;

  auto* dead = canvas.AddComponent<DeadBoardCue>();
  dead->bc = &board;
  dead->phase = &phase;
  PowerUpScript* const helpers[] = {hud.powerUps.regenerate, hud.powerUps.wrongMove,
                                    hud.powerUps.bomb};
  for (std::size_t i = 0; i < dead->helpers.size(); ++i) {
    dead->helpers[i].powerUp = helpers[i];
    dead->helpers[i].glow = AddGlow(helpers[i]->sceneObject());
  }
  dead->giveUpGlow = AddGlow(hud.panel.endGameBtn->sceneObject());
  SceneObject* line = Ui(canvas, "DeadBoardLine", kDeadBoardLineSize, kDeadBoardLineAt);
  Panel(*line, kLineBacking, 0.2f)->raycastTarget = false;
  TextLabel* lineText = Label(*Ui(*line, "DeadBoardTxt", {530.0f, 116.0f}), "", 30.0f,
                              Material({255, 255, 255, 255}, kInk, 0.08f));
  lineText->wrap = true;
  dead->line = line;
  dead->lineText = lineText;
  cues.deadBoardCue = dead;

  board.sceneObject().AddComponent<BoardTurnOver>()->bc = &board;

  auto* glow = board.sceneObject().AddComponent<DragGlow>();
  glow->bc = &board;
  cues.dragGlow = glow;
  return cues;
}

}  // namespace vantrel
