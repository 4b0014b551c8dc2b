#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel {

// The text form of the preferences file, one entry a line, sorted by key, with a last line that
// counts the entries so that a cut-off file is recognised:
//
//   vantrel-preferences 1
//   int "muted" 1
//   text "balance" "Fzn9r/UsSEJp6+e8eaB/hw=="
//   end 2
//
// Keys and texts are quoted; inside quotes \" \\ \n \r \t and \xHH (any other byte below 0x20
// and 0x7f) are escaped, every other byte stands for itself.
using PreferenceEntries = std::map<std::string, std::variant<std::string, std::int32_t>>;

std::string FormatPreferencesText(const PreferenceEntries& entries);

struct PreferencesParseResult {
  std::optional<PreferenceEntries> entries;  // set when the whole text is well formed
  std::string error;                         // otherwise: what is wrong and on which line
};

// Strict: anything but exactly the form above is refused as a whole.
PreferencesParseResult ParsePreferencesText(std::string_view text);

}  // namespace vantrel
