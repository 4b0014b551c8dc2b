#pragma once

#include <cstdint>

namespace vantrel {

// The board's pseudo-random generator (PCG32). Small and copyable, so a copied board draws
// exactly the digits the original would; the same seed gives the same draws on every machine.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed);
  // Seeded from the clock, distinct for every source made in this process.
  static RandomSource FromClock();

  // Uniform integer in 0..bound-1 (bound >= 1).
  std::uint32_t NextBelow(std::uint32_t bound);
  // A new board digit: uniform over 1..9.
  int NextDigit() { return static_cast<int>(NextBelow(9)) + 1; }

 private:
  std::uint32_t Next();

  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace vantrel
