#pragma once

#include "rules/board_types.h"

namespace vantrel {

class Util {
public:
    // A copy of a 7 x 7 grid: new column arrays, the same immutable cells.
    static BoardGrid CloneArray(const BoardGrid& source) { return source; }
};

}  // namespace vantrel
