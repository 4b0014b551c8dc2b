#pragma once

namespace vantrel {

class Button;

namespace Util {

// Exchanges the button's normal and highlighted colours, leaving the others; twice restores
// it. An armed power-up wears its highlighted colour as its normal one.
void SwapButtonColors(Button& button);

}  // namespace Util
}  // namespace vantrel
