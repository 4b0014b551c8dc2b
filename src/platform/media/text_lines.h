#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace vantrel {

// The lines of a text split at '\n' (a trailing break gives an empty last line).
std::vector<std::string_view> SplitTextLines(std::string_view utf8);

// The lines of a text split at '\n' and, within each, broken at spaces so that no line is
// wider than maxWidth by `width` (a single word wider than that stands alone on its line).
// The space a line breaks at is dropped; other spaces stay as they are.
std::vector<std::string_view> WrapTextLines(std::string_view utf8, float maxWidth,
                                            const std::function<float(std::string_view)>& width);

// Code points in a UTF-8 line; continuation bytes are not counted.
int CountCodePoints(std::string_view utf8);

}  // namespace vantrel
