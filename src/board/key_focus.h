#pragma once

namespace vantrel {

// The keyboard focus over the buttons as the board's keyboard play sees it: found by its tag,
// and let go when the keys start playing on the board. The focus lives above the board; the
// board knows it only through this.
class KeyFocus {
 public:
  static constexpr const char* kTag = "ButtonFocus";

  virtual ~KeyFocus() = default;

  // No button has the focus any more.
  virtual void Clear() = 0;
};

}  // namespace vantrel
