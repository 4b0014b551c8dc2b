#include "rules/scoring.h"

#include <algorithm>
#include <limits>

#include "rules/float_text.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

std::int32_t Scoring::AddScore(std::int32_t add, std::int32_t combo) {
  SafeMemory::Set(value_keys::kScoreModifier, FormatFloat(1.0f));
  for (std::int32_t i = 3; i <= add - 1; ++i) {
    const float modifier =
        static_cast<float>(i - 2) * 0.2f + SafeMemory::GetFloat(value_keys::kScoreModifier);
    SafeMemory::Set(value_keys::kScoreModifier, FormatFloat(modifier));
  }
  const float base = static_cast<float>(static_cast<std::int64_t>(add) * combo * 10);
  const float product = base * SafeMemory::GetFloat(value_keys::kScoreModifier);
  // The largest float below 2^31 keeps the conversion defined for any tile count and combo.
  constexpr float LARGEST_GAIN = 2147483520.0f;
  const auto gain = static_cast<std::int32_t>(std::clamp(product, 0.0f, LARGEST_GAIN));
  constexpr auto MAX = std::numeric_limits<std::int32_t>::max();
  const std::int64_t score =
      static_cast<std::int64_t>(SafeMemory::GetInt(value_keys::kScore)) + gain;
  SafeMemory::SetInt(value_keys::kScore,
                     static_cast<std::int32_t>(std::min<std::int64_t>(score, MAX)));
  return gain;
}

}  // namespace vantrel
