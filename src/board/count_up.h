#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/routines/tween.h"

namespace vantrel {

class TextLabel;

// A number on a label that counts from `from` to `to` over `seconds` (slowing towards the
// end), written through `format` each time it changes; `shown` hears every value written. It
// always ends on `to`, also when completed early; killed, it stops where it stands. Linked to
// the label's object.
TweenHandle CountUp(TextLabel& label, std::function<std::string(std::int32_t)> format,
                    std::int32_t from, std::int32_t to, double seconds,
                    std::function<void(std::int32_t)> shown = {});

}  // namespace vantrel
