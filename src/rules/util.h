#pragma once

#include "rules/board_types.h"

namespace vantrel {

// The game's static helpers live in namespace Util, each declared next to its subject;
// this is the board's.
namespace Util {

// A copy of a 7 x 7 grid: new column arrays, the same immutable cells.
inline BoardGrid CloneArray(const BoardGrid& source) { return source; }

}  // namespace Util
}  // namespace vantrel
