/*
 * Shuffles a vector in place with one generator shared by the whole process, seeded from the clock
 * at first use and seeded anew by the registered reset or by SeedShuffle.
 */
#include "shell/shuffle_array.h"

#include <chrono>
#include <random>
#include <utility>

#include "base/process_state.h"

namespace vantrel::Util {
namespace {

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(ClockSeed());
  return generator;
}

const ProcessStateReset kResetGenerator{{"Util::Generator()::generator"},
                                        [] { Generator().seed(ClockSeed()); }};

}  // namespace

void ShuffleArray(std::vector<int>& numbers) {
  const auto n = numbers.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Position i takes an element from i to the end, itself included: with 4 numbers and i = 2 the
    // draw is 2 or 3. An empty vector never enters the loop, so n - 1 cannot wrap.
    std::uniform_int_distribution<std::size_t> draw(i, n - 1);
    std::swap(numbers[i], numbers[draw(Generator())]);
  }
}

void SeedShuffle(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace vantrel::Util
