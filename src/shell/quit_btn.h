#pragma once

#include "platform/engine/script.h"

namespace vantrel {

// The main menu's Quit button: ends the program, as closing the window does.
class QuitBtn : public Script {
 public:
  void QuitBtnAction();
};

}  // namespace vantrel
