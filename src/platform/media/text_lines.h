#pragma once

#include <string_view>
#include <vector>

namespace vantrel {

// The lines of a text split at '\n' (a trailing break gives an empty last line).
std::vector<std::string_view> SplitTextLines(std::string_view utf8);

// Code points in a UTF-8 line; continuation bytes are not counted.
int CountCodePoints(std::string_view utf8);

}  // namespace vantrel
