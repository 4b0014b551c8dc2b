// Feeds arbitrary text to the preferences file parser. Anything it accepts must come back the
// same after writing and reading it again.
#include <cstdlib>
#include <string_view>

#include "platform/prefs/preferences_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vantrel::PreferencesParseResult parsed = vantrel::ParsePreferencesText(text);
  if (!parsed.entries) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  const vantrel::PreferencesParseResult again =
      vantrel::ParsePreferencesText(vantrel::FormatPreferencesText(*parsed.entries));
  if (!again.entries || *again.entries != *parsed.entries) std::abort();
  return 0;
}
