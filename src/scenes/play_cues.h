#pragma once

namespace vantrel {

class BoardController;
class DeadBoardCue;
class DragGlow;
class GamePhase;
class PowerUpLooks;
struct GameHud;

// The cues that tell the player what can be done and what a move would do.
struct PlayCues {
  PowerUpLooks* powerUpLooks = nullptr;
  DeadBoardCue* deadBoardCue = nullptr;
  DragGlow* dragGlow = nullptr;
};

// Adds them to the game scene: the power-up buttons' states with their check marks and the
// store note under the buttons, the dead-board line under the board with the glows over the
// buttons that help, the glow of the tiles a held line would explode and the turn of a board
// that Regenerate deals (both on the board).
PlayCues AddPlayCues(const GameHud& hud, BoardController& board, GamePhase& phase);

}  // namespace vantrel
