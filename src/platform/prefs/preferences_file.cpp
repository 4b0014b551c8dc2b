/*
 * Turns the entry map into text and back, with a parser that takes only what the formatter's
 * layout allows. Formatting writes a header, one line per entry and a closing count. Parsing cuts
 * the text at newlines and lets small helpers consume each line from the front, each moving the
 * view past what it accepted. The first fault ends the parse with its line number, and no partial
 * map is returned.
 */
#include "platform/prefs/preferences_file.h"

#include <charconv>
#include <cstddef>
#include <system_error>

namespace vantrel {
namespace {

constexpr std::string_view kHeader = "vantrel-preferences 1";

// Escaping newlines keeps an entry on one line, which the parser needs because it splits at '\n'
// before looking at quotes.
void AppendQuoted(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    // char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative and pass
    // the test for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          // High digit first: 0x1b gives 1 and then b, written as \x1b.
          out += kHex[byte >> 4];
          out += kHex[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Upper-case digits give -1, as the writer uses lower case only.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted text at the start of `line` and moves past it.
std::optional<std::string> TakeQuoted(std::string_view& line) {
  // On failure the line is left unmoved, because the prefix is removed only once the closing quote
  // is found.
  if (line.empty() || line.front() != '"') return std::nullopt;
  std::string text;
  std::size_t i = 1;
  while (i < line.size()) {
    const char c = line[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      // Drops the closing quote too: for `"a" 1` the quote is at index 2, three characters go, and
      // ` 1` remains.
      line.remove_prefix(i + 1);
      return text;
    }
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;  // raw control bytes are never written
    if (c != '\\') {
      text += c;
      ++i;
      continue;
    }
    if (i + 1 >= line.size()) return std::nullopt;
    const char e = line[i + 1];
    switch (e) {
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        // Both hex digits, at i + 2 and i + 3, must lie inside the line before they are read.
        if (i + 3 >= line.size()) return std::nullopt;
        const int high = HexDigit(line[i + 2]);
        const int low = HexDigit(line[i + 3]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto value = static_cast<unsigned char>(high * 16 + low);
        if (value >= 0x20 && value != 0x7f) return std::nullopt;  // only what the writer escapes
        text += static_cast<char>(value);
        // With the shared step of 2 below, this passes all four characters of \xHH.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
    i += 2;
  }
  return std::nullopt;
}

bool TakeWord(std::string_view& line, std::string_view word) {
  if (!line.starts_with(word)) return false;
  line.remove_prefix(word.size());
  return true;
}

// A decimal integer exactly as the writer prints it: optional '-', digits, no leading zeros.
template <typename Int>
std::optional<Int> ParseCanonical(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // A lone "0" passes, "007" does not.
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  // The check above lets "-0" through, since its digits are just "0".
  if (text == "-0") return std::nullopt;
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Catches overflow, such as 2147483648 for a 32-bit integer, and leftovers, such as "12a", where
  // reading stops before the end. A minus sign fails for an unsigned Int.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

PreferencesParseResult Failure(std::size_t lineNumber, std::string_view what) {
  PreferencesParseResult result;
  result.error = "line " + std::to_string(lineNumber) + ": " + std::string(what);
  return result;
}

}  // namespace

// The map iterates in key order, so equal entries always give identical text.
std::string FormatPreferencesText(const PreferenceEntries& entries) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, entry] : entries) {
    if (const auto* number = std::get_if<std::int32_t>(&entry)) {
      out += "int ";
      AppendQuoted(out, key);
      out += ' ';
      out += std::to_string(*number);
    } else {
      out += "text ";
      AppendQuoted(out, key);
      out += ' ';
      AppendQuoted(out, std::get<std::string>(entry));
    }
    out += '\n';
  }
  out += "end " + std::to_string(entries.size()) + "\n";
  return out;
}

PreferencesParseResult ParsePreferencesText(std::string_view text) {
  PreferenceEntries entries;
  std::size_t lineNumber = 0;
  bool ended = false;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    // Even a complete "end 2" is refused without its newline.
    if (newline == std::string_view::npos) return Failure(lineNumber, "the last line is cut off");
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    // Tested before the line's content, so a blank line after the end line is refused too.
    if (ended) return Failure(lineNumber, "text after the end line");
    if (lineNumber == 1) {
      if (line != kHeader) return Failure(lineNumber, "not a preferences file of this version");
      continue;
    }
    if (TakeWord(line, "end ")) {
      const auto count = ParseCanonical<std::size_t>(line);
      // Compares with the entries read so far, which exposes lines lost from the middle of the
      // file.
      if (!count || *count != entries.size()) {
        return Failure(lineNumber, "the entry count does not match");
      }
      ended = true;
      continue;
    }
    const bool isInt = TakeWord(line, "int ");
    if (!isInt && !TakeWord(line, "text ")) return Failure(lineNumber, "unknown kind of entry");
    auto key = TakeQuoted(line);
    if (!key || !TakeWord(line, " ")) return Failure(lineNumber, "bad key");
    // emplace would silently keep the first value, so duplicates are refused before it.
    if (entries.contains(*key)) return Failure(lineNumber, "the key appears twice");
    if (isInt) {
      const auto number = ParseCanonical<std::int32_t>(line);
      if (!number) return Failure(lineNumber, "bad integer");
      entries.emplace(std::move(*key), *number);
    } else {
      auto value = TakeQuoted(line);
      // Nothing may follow the closing quote, not even a space.
      if (!value || !line.empty()) return Failure(lineNumber, "bad text");
      entries.emplace(std::move(*key), std::move(*value));
    }
  }
  if (lineNumber == 0) return Failure(1, "the file is empty");
  // Catches a file cut exactly between two lines, where each remaining line is well formed.
  if (!ended) return Failure(lineNumber, "the end line is missing");
  PreferencesParseResult result;
  result.entries = std::move(entries);
  return result;
}

}  // namespace vantrel
