#pragma once

#include <string>
#include <string_view>

namespace vantrel {

// Appends `text` as a JSON string literal (quotes included). Control characters are escaped;
// bytes that are not valid UTF-8 become U+FFFD, so the output is always valid JSON text
// whatever the input (values read from files can be anything).
void AppendJsonString(std::string& out, std::string_view text);

// Appends the shortest decimal form that reads back as `value`; JSON has no NaN or infinity,
// so those are written as null.
void AppendJsonNumber(std::string& out, float value);

}  // namespace vantrel
