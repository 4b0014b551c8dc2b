/*
 * Expands one 64-bit seed into a state and an increment, then steps them to give 32-bit words that
 * NextBelow narrows to a range. FromClock mixes a process-wide atomic counter into the time.
 */
#include "rules/random_source.h"

#include <atomic>
#include <chrono>

#include "base/process_state.h"

namespace vantrel {
namespace {

// Two boards made within one clock tick still get different seeds.
std::atomic<std::uint64_t> drawsFromClock{0};
const ProcessStateReset kResetDrawsFromClock{{"drawsFromClock"}, [] { drawsFromClock = 0; }};

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
  std::uint64_t mix = seed;
  // The low bit is forced on because the step in Next() reaches all 2^64 states only with an odd
  // increment.
  increment_ = (SplitMix64(mix) << 1) | 1u;
  state_ = SplitMix64(mix) + increment_;
  Next();
}

RandomSource RandomSource::FromClock() {
  const auto now =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return RandomSource(now ^ (drawsFromClock.fetch_add(1) * 0xD1B54A32D192ED03ull));
}

std::uint32_t RandomSource::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // Masking with 31 keeps the left shift defined when rot is 0, where 32 - rot would be the full
  // width.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t RandomSource::NextBelow(std::uint32_t bound) {
  // Rejection keeps the draw exactly uniform: values below 2^32 mod bound are redrawn.
  const std::uint32_t threshold = (0u - bound) % bound;
  // For bound 9 the threshold is 4: draws 0..3 are redrawn, leaving 4294967292 values, exactly
  // 477218588 per remainder.
  for (;;) {
    const std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

}  // namespace vantrel
