#pragma once

#include <string_view>

namespace vantrel {

// Where the achievement tracker tells a new unlock. The notice lives with the HUD's widgets,
// above the board; the board knows it only through this.
class UnlockNotice {
 public:
  virtual ~UnlockNotice() = default;

  // Shows the note for `title` now, or after those already waiting.
  virtual void Show(std::string_view title) = 0;
};

}  // namespace vantrel
