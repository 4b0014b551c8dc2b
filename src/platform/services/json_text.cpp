#include "platform/services/json_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

namespace {

// The shortest text that reads back as exactly this value ("0.1", "1e+06"). Where the standard
// library has no floating-point to_chars (libc++ before 14, the browser build's), the fewest
// significant digits of printf's general form that read back the same, in the "C" locale the
// game never leaves.
std::string ShortestDecimal(float value) {
  std::array<char, 32> buffer{};
#ifdef __cpp_lib_to_chars
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
#else
  for (int digits = 1; digits < 9; ++digits) {
    std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer.data(), nullptr) == value) return buffer.data();
  }
  std::snprintf(buffer.data(), buffer.size(), "%.9g", static_cast<double>(value));
  return buffer.data();
#endif
}

}  // namespace

void AppendJsonNumber(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  out += ShortestDecimal(value);
}

}  // namespace vantrel
