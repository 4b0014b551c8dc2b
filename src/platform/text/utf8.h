#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel {

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The length of the well-formed sequence that starts `text` (1 to 4 bytes), 0 when `text` is
// empty or does not start with one.
std::size_t ValidUtf8SequenceLength(std::string_view text);

}  // namespace vantrel
