#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::Util {

// Shuffles in place: for each position i in turn, exchanges it with a position drawn
// uniformly from i to the end. Every order is equally likely.
void ShuffleArray(std::vector<int>& numbers);
// Seeds the generator the shuffles draw from (it starts from the clock), for repeatable runs.
void SeedShuffle(std::uint64_t seed);

}  // namespace vantrel::Util
