/*
 * Converts floats to and from text with the locale-independent charconv functions.
 */
#include "rules/float_text.h"

#include <array>
#include <charconv>

namespace vantrel {

std::string FormatFloat(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 7);
  // to_chars writes no terminator, so result.ptr marks the end.
  return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters, as in "1.5x", and values out of range are refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vantrel
