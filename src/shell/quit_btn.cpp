/*
 * Passes the click to the engine's input as a quit request.
 */
#include "shell/quit_btn.h"

#include "platform/engine/engine.h"

namespace vantrel {

void QuitBtn::QuitBtnAction() { engine().input().RequestQuit(); }

}  // namespace vantrel
