#include "platform/media/text_lines.h"

namespace vantrel {

std::vector<std::string_view> SplitTextLines(std::string_view utf8) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(utf8.substr(start));
      return lines;
    }
    lines.push_back(utf8.substr(start, end - start));
    start = end + 1;
  }
}

int CountCodePoints(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace vantrel
