#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/vector.h"
#include "platform/media/window_event.h"
#include "rules/move_search.h"

namespace vantrel {

class Engine;
class SceneObject;
struct GameSceneView;

// A move the bot can make: BoardLogic::Move(number, distance, isColumn).
using BotShift = LineShift;

// A player made of code. Whenever the board is waiting for a move it thinks for a moment (on
// the game clock), finds with the rules core a shift that completes a sequence and drags the
// line there with the pointer, through the same input path as a mouse. On a board without
// any such shift it uses Regenerate if it has one and has not used it in this game, then the
// Bomb, and only then presses the give-up button twice. In the tutorial it does what each
// section asks: the move, the power-up, the give-up presses, the continue button. Started in
// the main menu, it presses Time Attack first. It never touches a script directly.
class AutoplayBot {
 public:
  AutoplayBot(Engine& engine, std::uint64_t seed);

  // Queues this frame's pointer events; call before every frame.
  void BeforeFrame();

  int dragsMade() const { return drags_; }
  bool gaveUp() const { return gaveUp_; }

 private:
  enum class State { Watching, Thinking, Acting };

  bool BoardWaitsForMove(const GameSceneView& view) const;
  // The tutorial's message has opened and waits for continue.
  bool MessageWaits(const GameSceneView& view) const;
  void Act(const GameSceneView& view);
  void ActInTutorial(const GameSceneView& view, int section);
  // Presses Time Attack once the main menu stands at its full size.
  void ChooseModeInMenu();
  void PlanDrag(const GameSceneView& view, const BotShift& shift);
  void PlanGiveUp(const GameSceneView& view);
  // A press and release on an interface button; false when it cannot be reached.
  bool PlanClick(const SceneObject* button);
  // The Bomb pressed, then a tap on the tile at the centre of the square.
  void PlanBomb(const GameSceneView& view, int x, int y);
  void Queue(WindowEvent::Type type, Vector2 screen);

  struct Step {
    WindowEvent::Type type = WindowEvent::Type::PointerMove;
    Vector2 screen;
    bool wait = false;  // a frame without events
  };

  Engine& engine_;
  std::mt19937_64 random_;
  State state_ = State::Watching;
  double thinkUntil_ = 0.0;
  std::vector<Step> plan_;
  std::size_t next_ = 0;
  int drags_ = 0;
  bool gaveUp_ = false;
  bool modeChosen_ = false;
};

// The best shifts of a board first (most tiles removed), empty when none completes a sequence.
std::vector<BotShift> FindCompletingShifts(const GameSceneView& view);
// A shift that completes nothing, if the board has one.
std::optional<BotShift> FindNonCompletingShift(const GameSceneView& view);

}  // namespace vantrel
