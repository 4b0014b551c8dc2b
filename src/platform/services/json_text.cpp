/*
 * Writes strings and floats as JSON text onto the end of a caller's buffer, walking strings one
 * UTF-8 sequence at a time.
 */
#include "platform/services/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/text/utf8.h"

namespace vantrel {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.front());
    const std::size_t length = ValidUtf8SequenceLength(text);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Skips a single byte, so decoding resumes at the very next one; three stray bytes in a row
      // give three replacement characters.
      text.remove_prefix(1);
      continue;
    }
    if (length > 1) {
      out.append(text.substr(0, length));
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    } else {
      out.push_back(static_cast<char>(c));
    }
    text.remove_prefix(length);
  }
  out.push_back('"');
}

void AppendJsonNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  // to_chars ignores the locale, so the decimal mark is a point, and it writes no terminator,
  // hence the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

}  // namespace vantrel
