#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The text form of a 32-bit float in the value store: the general decimal form with at most
// seven significant digits ("1.2", "217.2", "1e-05"), "." as the decimal separator whatever
// the user's locale. Reading it back gives the float nearest to the decimal written, so a
// value goes through the store in seven-digit steps rather than bit for bit.
std::string FormatFloat(float value);
// The float nearest to the decimal text, or nothing when the whole text is not a number.
std::optional<float> ParseFloat(std::string_view text);

}  // namespace vantrel
