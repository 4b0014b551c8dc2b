#pragma once

#include "rules/board_types.h"

namespace vantrel {

// The tutorial's fixed boards, column by column (x = 0..6), each column listed bottom to top
// and each queue listed from the next digit to fall.
struct TutorialBoards {
  static const PlainBoard active1;
  static const PlainProphecy prophecy1;
  static const PlainBoard active2;
  static const PlainProphecy prophecy2;
};

}  // namespace vantrel
