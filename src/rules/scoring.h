#pragma once

#include <cstdint>

namespace vantrel {

// The arithmetic of one scoring step on the value store.
class Scoring {
 public:
  // Scores `add` tiles removed at combo `combo` into "score" and returns the gain:
  // "scoreModifier" starts at 1 and grows by (i - 2) x 0.2 for i = 3..add-1, each value a
  // 32-bit float written to the store as text and read back from it; the gain is
  // add x combo x 10 times the modifier, rounded to a 32-bit float, truncated toward zero.
  // "score" stops at the largest 32-bit value rather than wrapping around.
  static std::int32_t AddScore(std::int32_t add, std::int32_t combo);
  // The gain AddScore returns, without the store: the modifier's text steps depend on
  // `add` alone, so they are worked out once per tile count. Safe on any thread.
  static std::int32_t Gain(std::int32_t add, std::int32_t combo);
};

}  // namespace vantrel
