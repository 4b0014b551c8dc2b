#pragma once

namespace vantrel {

// Whether the page has had a press or a key yet: browsers keep sound shut until then, and an
// audio device opened earlier would only cost the page's start.
bool PageHasBeenActivated();

}  // namespace vantrel
