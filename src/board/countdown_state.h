#pragma once

namespace vantrel {

// The ready countdown as the game's phase sees it. The countdown lives above the board; the
// phase knows it only through this.
class CountdownState {
 public:
  virtual ~CountdownState() = default;

  // The countdown is over and the game may be played.
  virtual bool CountdownOver() const = 0;
};

}  // namespace vantrel
