#pragma once

#include <string_view>

namespace vantrel {

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace vantrel
