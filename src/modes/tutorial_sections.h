#pragma once

#include "rules/game_mode.h"

namespace vantrel {

// What a section of the tutorial shows: the open height of its message panel (layout units)
// and its message.
struct TutorialSection {
  float height;
  const char* text;
};

// Section 1..8; the first section for anything out of range.
const TutorialSection& TutorialSectionAt(int section);

}  // namespace vantrel
