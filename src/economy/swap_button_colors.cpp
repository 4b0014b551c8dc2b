/*
 * Swaps the two colours in a local copy, which reaches the button through SetColors().
 */
#include "economy/swap_button_colors.h"

#include <utility>

#include "platform/engine/button.h"

namespace vantrel::Util {

void SwapButtonColors(Button& button) {
  ButtonColors colors = button.colors();
  std::swap(colors.normalColor, colors.highlightedColor);
  button.SetColors(colors);
}

}  // namespace vantrel::Util
