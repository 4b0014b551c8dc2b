/*
 * Shifts lines of the board and lets its columns fall and refill. A shift is built on a copy,
 * searched for sequences and only then adopted; the tiles it returns can go to DestroyTiles, which
 * returns the next ones in turn. The board, the queue and the refills draw from one random source,
 * so changing the number or order of draws changes the game that a seed gives.
 */
#include "rules/board_logic.h"

#include <algorithm>

#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/tutorial_boards.h"
#include "rules/util.h"
#include "rules/wrong_move_state.h"

namespace vantrel {
namespace {

// The remainder keeps the sign of i, hence the added size: -1 becomes 6, and 8 becomes 1.
int WrapIndex(int i) { return ((i % BOARD_SIZE) + BOARD_SIZE) % BOARD_SIZE; }

template <typename Grid>
bool AllDigits(const Grid& grid) {
  return std::all_of(grid.begin(), grid.end(), [](const auto& column) {
    return std::all_of(column.begin(), column.end(), [](int d) { return d >= 1 && d <= 9; });
  });
}

}  // namespace

BoardLogic::BoardLogic() : BoardLogic(RandomSource::FromClock()) {}

BoardLogic::BoardLogic(std::uint64_t seed) : BoardLogic(RandomSource(seed)) {}

BoardLogic::BoardLogic(RandomSource random) : randObj(random) {
  // The mode is read here, so it must be set before the board is constructed.
  if (GameModeManagerState::mode == GameMode::Tutorial) {
    LoadActiveTiles(TutorialBoards::active1);
    LoadProphecyTiles(TutorialBoards::prophecy1);
    return;
  }
  // A board without sequences can still be dead, so it is redrawn whole until a move exists; the
  // queue is drawn only afterwards.
  GenerateActiveTiles();
  while (MatchFinder::IsGameOver(activeTiles)) GenerateActiveTiles();
  GenerateProphecyTiles();
}

TileList BoardLogic::Move(int number, int distance, bool isColumn) {
  return isColumn ? MoveColumn(number, distance) : MoveRow(number, distance);
}

TileList BoardLogic::MoveColumn(int x, int distance) {
  if (x < 0 || x >= BOARD_SIZE) return {};
  BoardGrid temporary = Util::CloneArray(activeTiles);
  BoardColumn column{};
  // Reads the live column and writes a fresh one, so no cell is lost: with distance 2, the cell at
  // 5 lands at 0.
  for (int i = 0; i < BOARD_SIZE; ++i) column[WrapIndex(i + distance)] = activeTiles[x][i];
  temporary[x] = column;
  return TryMove(temporary);
}

TileList BoardLogic::MoveRow(int y, int distance) {
  if (y < 0 || y >= BOARD_SIZE) return {};
  BoardGrid temporary = Util::CloneArray(activeTiles);
  for (int i = 0; i < BOARD_SIZE; ++i) temporary[WrapIndex(i + distance)][y] = activeTiles[i][y];
  return TryMove(temporary);
}

TileList BoardLogic::TryMove(const BoardGrid& temporaryTiles) {
  TileList found = MatchFinder::FindMatchingTiles(temporaryTiles);
  // While Wrong Move is active the shift is kept even without a sequence, so an empty result does
  // not prove that the board is unchanged.
  if (found.empty() && !WrongMoveState::active) return found;
  activeTiles = temporaryTiles;
  return found;
}

TileList BoardLogic::DestroyTiles(const TileList& tiles) {
  // The gap marker is the encoded 0, which differs from a default cell. A tile listed twice is
  // simply emptied twice.
  const EncodedDigit empty = EncodedDigit::Of(0);
  for (const BoardCoord& tile : tiles) {
    if (IsOnBoard(tile.x, tile.y)) activeTiles[tile.x][tile.y] = empty;
  }
  // From the top down every cell above y is filled again before y is reached, so one
  // slide closes each gap.
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = BOARD_SIZE - 1; y >= 0; --y) {
      if (activeTiles[x][y] == empty) SlideDownTo(x, y);
    }
  }
  return MatchFinder::FindMatchingTiles(activeTiles);
}

// Drops the cells above y by one, puts the front of the queue in the top row and draws a new digit
// for its back. With y = 6 only the top cell changes. The indices are not checked here.
void BoardLogic::SlideDownTo(int x, int y) {
  BoardColumn& column = activeTiles[x];
  for (int k = y; k < BOARD_SIZE - 1; ++k) column[k] = column[k + 1];
  ProphecyColumn& queue = prophecyTiles[x];
  column[BOARD_SIZE - 1] = queue[0];
  for (int k = 0; k < PROPHECY_HEIGHT - 1; ++k) queue[k] = queue[k + 1];
  queue[PROPHECY_HEIGHT - 1] = EncodedDigit::Of(randObj.NextDigit());
}

void BoardLogic::GenerateActiveTiles() {
  const EncodedDigit empty = EncodedDigit::Of(0);
  // On a redraw, digits left from the rejected board would otherwise take part in the match test.
  for (auto& column : activeTiles) column.fill(empty);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      // Cells not yet drawn hold 0, which takes part in no sequence.
      do {
        activeTiles[x][y] = EncodedDigit::Of(randObj.NextDigit());
      } while (MatchFinder::CheckForInitialMatches(activeTiles, x, y));
    }
  }
}

void BoardLogic::GenerateProphecyTiles() {
  // The queue is not tested for sequences, so refilled cells may complete some.
  for (auto& column : prophecyTiles) {
    for (auto& cell : column) cell = EncodedDigit::Of(randObj.NextDigit());
  }
}

bool BoardLogic::LoadActiveTiles(const PlainBoard& tiles) {
  // Tested in full before the first write, so a refused grid leaves no partial board.
  if (!AllDigits(tiles)) return false;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) activeTiles[x][y] = EncodedDigit::Of(tiles[x][y]);
  }
  return true;
}

bool BoardLogic::LoadProphecyTiles(const PlainProphecy& tiles) {
  if (!AllDigits(tiles)) return false;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) prophecyTiles[x][k] = EncodedDigit::Of(tiles[x][k]);
  }
  return true;
}

}  // namespace vantrel
