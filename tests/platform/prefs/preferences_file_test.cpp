/*
 * Round-trips preference entries through FormatPreferencesText and ParsePreferencesText, then pins
 * the exact text and the inputs the parser must refuse. A parse result holds either entries or an
 * error text, and the tests look at both sides of it. The format is strict: a text the formatter
 * would not write itself counts as damage.
 */
#include "platform/prefs/preferences_file.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

TEST(PreferencesFile, EveryKeyAndTextComesBackExactly) {
  PreferenceEntries entries;
  entries["balance"] = std::string("Fzn9r/UsSEJp6+e8eaB/hw==");
  entries["muted"] = std::int32_t{1};
  // Built by subtraction because 2147483648 alone does not fit a 32-bit int, and the minus sign is
  // applied only after the literal.
  entries["min"] = std::int32_t{-2147483647 - 1};
  entries["max"] = std::int32_t{2147483647};
  entries[""] = std::string("");
  entries["quote\" back\\slash"] = std::string("line\nbreak\r\ttab \x01\x1f\x7f end");
  // The explicit lengths 7 and 9 keep the bytes after the NUL; a plain literal would end at it.
  entries[std::string("nul\0key", 7)] = std::string("nul\0value", 9);
  // Lone bytes such as \xff are not valid UTF-8, so entries must survive as raw bytes.
  entries["caf\xc3\xa9 \xff raw"] = std::string("\xe2\x82\xac \x80");
  const std::string text = FormatPreferencesText(entries);
  const PreferencesParseResult parsed = ParsePreferencesText(text);
  ASSERT_TRUE(parsed.entries) << parsed.error;
  EXPECT_EQ(*parsed.entries, entries);
}

TEST(PreferencesFile, TextIsReadableOneEntryPerLine) {
  PreferenceEntries entries;
  entries["muted"] = std::int32_t{1};
  entries["balance"] = std::string("abc");
  // Lines come in key order, not insertion order: "balance" was set second but is written first.
  EXPECT_EQ(FormatPreferencesText(entries),
            "vantrel-preferences 1\n"
            "text \"balance\" \"abc\"\n"
            "int \"muted\" 1\n"
            "end 2\n");
  EXPECT_EQ(FormatPreferencesText({}), "vantrel-preferences 1\nend 0\n");
}

TEST(PreferencesFile, RefusesAnythingNotWrittenThisWay) {
  const std::string header = "vantrel-preferences 1\n";
  // Each text breaks one rule. For example, 2147483648 is one above the largest int32, and \x41 is
  // a plain "A".
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"other header", "vantrel-preferences 2\nend 0\n"},
      {"no end line", header + "int \"a\" 1\n"},
      {"cut inside the end line", header + "int \"a\" 1\nend 1"},
      {"cut inside an entry", header + "text \"a\" \"ab"},
      {"count too small", header + "int \"a\" 1\nint \"b\" 2\nend 1\n"},
      {"count too large", header + "int \"a\" 1\nend 2\n"},
      {"text after the end", header + "end 0\nint \"a\" 1\n"},
      {"unknown kind", header + "float \"a\" 1\nend 1\n"},
      {"key twice", header + "int \"a\" 1\nint \"a\" 2\nend 2\n"},
      {"integer out of range", header + "int \"a\" 2147483648\nend 1\n"},
      {"integer with plus", header + "int \"a\" +1\nend 1\n"},
      {"integer with leading zero", header + "int \"a\" 01\nend 1\n"},
      {"minus zero", header + "int \"a\" -0\nend 1\n"},
      {"integer with space", header + "int \"a\" 1 \nend 1\n"},
      {"unquoted key", header + "int a 1\nend 1\n"},
      {"unknown escape", header + "text \"a\" \"\\q\"\nend 1\n"},
      {"escape of a printable byte", header + "text \"a\" \"\\x41\"\nend 1\n"},
      {"short hex escape", header + "text \"a\" \"\\x4\"\nend 1\n"},
      {"raw tab", header + "text \"a\" \"\t\"\nend 1\n"},
      {"text with tail", header + "text \"a\" \"b\" c\nend 1\n"},
      {"carriage return line end", "vantrel-preferences 1\r\nend 0\r\n"},
      {"end count with sign", header + "end +0\n"},
  };
  for (const auto& c : cases) {
    const PreferencesParseResult parsed = ParsePreferencesText(c.text);
    EXPECT_FALSE(parsed.entries) << c.what;
    EXPECT_FALSE(parsed.error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace vantrel
