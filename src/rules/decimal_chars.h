#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Floating-point numbers to and from decimal text in the one form whatever the user's locale
// ("." for the decimal point), as std::to_chars and std::from_chars write and read them. Where
// the standard library lacks their floating-point forms (libc++ before 14, the browser build's)
// the C library's own stand in, which read and write the same in the "C" locale the game
// never leaves.

// The general form with at most `digits` significant digits ("1.2", "1e-05").
std::string GeneralDecimal(float value, int digits);
// The value the whole text is written as, or nothing: no leading space or "+", no
// hexadecimal, nothing out of range.
std::optional<float> ParseDecimalFloat(std::string_view text);
std::optional<double> ParseDecimalDouble(std::string_view text);

}  // namespace vantrel
