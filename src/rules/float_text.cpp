/*
 * Passes both directions to the decimal_chars functions, fixing the output at seven significant
 * digits.
 */
#include "rules/float_text.h"

#include "rules/decimal_chars.h"

namespace vantrel {

std::string FormatFloat(float value) { return GeneralDecimal(value, 7); }

std::optional<float> ParseFloat(std::string_view text) { return ParseDecimalFloat(text); }

}  // namespace vantrel
