/*
 * Splits text into lines for drawing and measuring. The lines are views into the caller's text,
 * which must outlive them.
 */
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

std::vector<std::string_view> WrapTextLines(std::string_view utf8, float maxWidth,
                                            const std::function<float(std::string_view)>& width) {
  std::vector<std::string_view> lines;
  for (std::string_view rest : SplitTextLines(utf8)) {
    while (!rest.empty() && width(rest) > maxWidth) {
      // The last space that leaves the head within the width, else the first space at all.
      std::size_t breakAt = std::string_view::npos;
      // Starting at 1 keeps the head from being empty. With one unit per character and maxWidth 5,
      // "ab cd efg" passes the spaces at 2 and 5, breaks at 5 and leaves "efg".
      for (std::size_t space = rest.find(' ', 1); space != std::string_view::npos;
           space = rest.find(' ', space + 1)) {
        if (width(rest.substr(0, space)) > maxWidth) {
          if (breakAt == std::string_view::npos) breakAt = space;
          break;
        }
        breakAt = space;
      }
      // No space left to break at: the word goes out whole, and leaving the loop keeps it from
      // running for ever.
      if (breakAt == std::string_view::npos) break;
      lines.push_back(rest.substr(0, breakAt));
      rest.remove_prefix(breakAt + 1);
    }
    lines.push_back(rest);
  }
  return lines;
}

int CountCodePoints(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) {
    // Continuation bytes have the form 10xxxxxx; any other byte starts a code point.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace vantrel
