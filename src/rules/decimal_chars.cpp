/*
 * Converts floating-point numbers to and from decimal text through the charconv functions where
 * the library has them, and through snprintf, strtof and strtod elsewhere. Both branches define
 * the same three functions, so callers need not know which one was built. A parse counts only when
 * it used up the whole text; the fallback also screens the text before the C functions see it.
 */
#include "rules/decimal_chars.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <system_error>

#ifndef __cpp_lib_to_chars
#include <cerrno>
#include <cstdlib>
#endif

namespace vantrel {

#ifdef __cpp_lib_to_chars

namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports success when only the start is a number: for "1.5x" it stops at the x, and
  // the end test turns that into nothing.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string GeneralDecimal(float value, int digits) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, digits);
  // to_chars writes no terminating zero, so the length comes from the returned pointer.
  return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseDecimalFloat(std::string_view text) { return Parse<float>(text); }

std::optional<double> ParseDecimalDouble(std::string_view text) { return Parse<double>(text); }

#else

namespace {

// What from_chars refuses and strtod would take.
bool StrtodOnly(std::string_view text) {
  if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
      text.front() == '\n') {
    return true;
  }
  // An x occurs in hexadecimal forms such as "0x1p3" and in no decimal number.
  return text.find_first_of("xX") != std::string_view::npos;
}

template <class Number, class Convert>
std::optional<Number> ParseWithC(std::string_view text, Convert convert) {
  if (StrtodOnly(text)) return std::nullopt;
  // The C functions read up to a terminating zero.
  const std::string copy(text);
  char* end = nullptr;
  // The C functions set errno on failure but do not clear it on success; a leftover ERANGE would
  // reject a good number.
  errno = 0;
  const Number value = convert(copy.c_str(), &end);
  // Comparing with the copy's full size also refuses text with a zero character inside, where the
  // conversion stops early.
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string GeneralDecimal(float value, int digits) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
  return buffer.data();
}

std::optional<float> ParseDecimalFloat(std::string_view text) {
  return ParseWithC<float>(text,
                           [](const char* from, char** end) { return std::strtof(from, end); });
}

std::optional<double> ParseDecimalDouble(std::string_view text) {
  return ParseWithC<double>(text,
                            [](const char* from, char** end) { return std::strtod(from, end); });
}

#endif

}  // namespace vantrel
