/*
 * Judges a board of plain digits: whether one tile belongs to a rising sequence of three, and
 * whether the whole board offers no move by pattern. For the second question the cells are first
 * folded into digit sets per row and column, so asking what a line holds is one bit test instead
 * of a scan. Results depend on the arguments alone, with no working state kept between calls.
 */
#include "rules/plain_judgements.h"

namespace vantrel {
namespace {

constexpr std::array<std::array<int, 2>, 4> kAround{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

bool HasNeighbour(const PlainCells& cells, int x, int y, int goal) {
  if (goal < 1 || goal > 9) return false;
  for (const auto& [dx, dy] : kAround) {
    if (IsOnBoard(x + dx, y + dy) && cells[x + dx][y + dy] == goal) return true;
  }
  return false;
}

// Digit sets of every row and column, bit d for digit d.
struct LineDigits {
  std::array<std::uint16_t, BOARD_SIZE> rows{};
  std::array<std::uint16_t, BOARD_SIZE> columns{};

  explicit LineDigits(const PlainCells& cells) {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        // A 0 sets bit 0, which Holds never reads.
        const auto bit = static_cast<std::uint16_t>(1u << cells[x][y]);
        rows[y] |= bit;
        columns[x] |= bit;
      }
    }
  }
  bool Holds(bool isColumn, int index, int digit) const {
    // The index test lets callers ask for lines such as i - 1 or j + 2 without checking the
    // board's edge.
    if (digit < 1 || digit > 9 || index < 0 || index >= BOARD_SIZE) return false;
    return ((isColumn ? columns : rows)[index] >> digit & 1u) != 0;
  }
};

// MatchFinder::CheckTileForMatches, clause for clause.
bool TileOffersMove(const PlainCells& cells, const LineDigits& lines, int i, int j) {
  constexpr bool kColumn = true;
  constexpr bool kRow = false;
  const int v = cells[i][j];
  if (v < 1 || v > 9) return false;
  for (const auto& [dx, dy] : kAround) {
    const int nx = i + dx;
    const int ny = j + dy;
    if (v + 1 > 9 || !IsOnBoard(nx, ny) || cells[nx][ny] != v + 1) continue;
    if (nx == i) {
      // The pair stands upright, so shifting a column beside it can bring v - 1 next to v or v + 2
      // next to v + 1. For a 4 and 5 in column 2, a 3 or a 6 anywhere in column 1 is enough.
      if (lines.Holds(kColumn, i - 1, v - 1) || lines.Holds(kColumn, i - 1, v + 2)) return true;
      if (lines.Holds(kColumn, i + 1, v - 1) || lines.Holds(kColumn, i + 1, v + 2)) return true;
      // The rows just past the pair's ends can extend it in line: v + 2 beyond the higher tile, v
      // - 1 beyond the lower one.
      if (ny == j - 1 && (lines.Holds(kRow, j - 2, v + 2) || lines.Holds(kRow, j + 1, v - 1)))
        return true;
      if (ny == j + 1 && (lines.Holds(kRow, j - 1, v - 1) || lines.Holds(kRow, j + 2, v + 2)))
        return true;
    } else {
      // The pair lies flat, so the roles swap: columns extend its ends, and the rows above and
      // below supply a tile beside it.
      if (nx == i + 1 && (lines.Holds(kColumn, i - 1, v - 1) || lines.Holds(kColumn, i + 2, v + 2)))
        return true;
      if (nx == i - 1 && (lines.Holds(kColumn, i - 2, v + 2) || lines.Holds(kColumn, i + 1, v - 1)))
        return true;
      if (lines.Holds(kRow, j - 1, v - 1) || lines.Holds(kRow, j - 1, v + 2)) return true;
      if (lines.Holds(kRow, j + 1, v - 1) || lines.Holds(kRow, j + 1, v + 2)) return true;
    }
  }
  if (v + 2 > 9) return false;
  // A tile two cells away holding v + 2, with v + 1 anywhere in the line between them.
  for (const auto& [dx, dy] : kAround) {
    const int tx = i + 2 * dx;
    const int ty = j + 2 * dy;
    if (!IsOnBoard(tx, ty) || cells[tx][ty] != v + 2) continue;
    // Tiles at rows 2 and 4 have row 3 between them; shifting that row leaves both in place while
    // v + 1 moves into the gap.
    if (tx == i && lines.Holds(kRow, (j + ty) / 2, v + 1)) return true;
    if (ty == j && lines.Holds(kColumn, (i + tx) / 2, v + 1)) return true;
  }
  return false;
}

}  // namespace

bool CompletesInitialSequence(const PlainCells& cells, int x, int y) {
  if (!IsOnBoard(x, y)) return false;
  const int v = cells[x][y];
  bool higher = false;
  bool lower = false;
  for (const auto& [dx, dy] : kAround) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (!IsOnBoard(nx, ny)) continue;
    const int n = cells[nx][ny];
    if (v + 1 <= 9 && n == v + 1) {
      higher = true;
      // Here the tile is the low end: a 4 beside a 5 that itself touches a 6. HasNeighbour refuses
      // goals outside 1..9, so a 9 as neighbour ends the path.
      if (HasNeighbour(cells, nx, ny, v + 2)) return true;
    }
    if (v - 1 >= 1 && n == v - 1) {
      lower = true;
      if (HasNeighbour(cells, nx, ny, v - 2)) return true;
    }
  }
  // Neither end case held, so the tile can only be the middle, which needs a neighbour on both
  // sides in value.
  return higher && lower;
}

bool IsDeadByPattern(const PlainCells& cells) {
  const LineDigits lines(cells);
  for (int i = 0; i < BOARD_SIZE; ++i) {
    for (int j = 0; j < BOARD_SIZE; ++j) {
      // One tile with a move settles the answer; a board of zeros offers none and counts as dead.
      if (TileOffersMove(cells, lines, i, j)) return false;
    }
  }
  return true;
}

}  // namespace vantrel
