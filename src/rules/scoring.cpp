#include "rules/scoring.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "rules/float_text.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {
namespace {

// "scoreModifier" as a step of `add` tiles leaves it, with the text the store holds.
struct Modifier {
  float value = 1.0f;
  std::string text;
};

// Each value goes through its seven-digit text, as it does through the store.
Modifier WorkOutModifier(std::int32_t add) {
  float value = 1.0f;
  std::string text = FormatFloat(value);
  for (std::int32_t i = 3; i <= add - 1; ++i) {
    value = static_cast<float>(i - 2) * 0.2f + ParseFloat(text).value_or(0.0f);
    text = FormatFloat(value);
  }
  return {ParseFloat(text).value_or(0.0f), text};
}

// A board holds 49 tiles, so a step removes no more; larger counts are worked out each time.
constexpr std::int32_t kLargestKeptAdd = 49;

using KeptModifiers = std::array<Modifier, kLargestKeptAdd + 1>;

const KeptModifiers& Kept() {
  static const KeptModifiers kKept = [] {
    KeptModifiers all{};
    for (std::int32_t add = 0; add <= kLargestKeptAdd; ++add)
      all[static_cast<std::size_t>(add)] = WorkOutModifier(add);
    return all;
  }();
  return kKept;
}

bool IsKept(std::int32_t add) { return add >= 0 && add <= kLargestKeptAdd; }

std::int32_t GainWith(float modifier, std::int32_t add, std::int32_t combo) {
  const float base = static_cast<float>(static_cast<std::int64_t>(add) * combo * 10);
  const float product = base * modifier;
  // The largest float below 2^31 keeps the conversion defined for any tile count and combo.
  constexpr float kLargestGain = 2147483520.0f;
  return static_cast<std::int32_t>(std::clamp(product, 0.0f, kLargestGain));
}

}  // namespace

std::int32_t Scoring::AddScore(std::int32_t add, std::int32_t combo) {
  const Modifier modifier =
      IsKept(add) ? Kept()[static_cast<std::size_t>(add)] : WorkOutModifier(add);
  SafeMemory::Set(value_keys::kScoreModifier, modifier.text);
  const std::int32_t gain = GainWith(modifier.value, add, combo);
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const std::int64_t score =
      static_cast<std::int64_t>(SafeMemory::GetInt(value_keys::kScore)) + gain;
  SafeMemory::SetInt(value_keys::kScore,
                     static_cast<std::int32_t>(std::min<std::int64_t>(score, kMax)));
  return gain;
}

std::int32_t Scoring::Gain(std::int32_t add, std::int32_t combo) {
  const float modifier =
      IsKept(add) ? Kept()[static_cast<std::size_t>(add)].value : WorkOutModifier(add).value;
  return GainWith(modifier, add, combo);
}

}  // namespace vantrel
