#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {

// A map of text to text that keeps the order in which entries were added: the cloud copy.
using StringMap = std::vector<std::pair<std::string, std::string>>;

struct StringMapReadResult {
  std::optional<StringMap> map;  // set when the bytes are such a map
  std::string error;             // otherwise: why they were refused
};

// Larger inputs are refused unread; a real cloud copy is under 2 KiB.
inline constexpr std::size_t kMaxCloudCopyBytes = 1 << 20;

// The byte form of the cloud copy: a Dictionary<string, string> in the .NET binary
// serialization format ([MS-NRBF]), byte for byte as the .NET runtime writes a dictionary
// built by adding the entries in order, so that copies written by either side read on both.
namespace Util {

// nullopt when the map cannot be such a dictionary: a key appears twice, or a text is not UTF-8.
std::optional<std::vector<std::uint8_t>> DictionaryToByteArray(const StringMap& obj);

// A strict reader of untrusted bytes: accepts what the .NET runtime writes for any
// Dictionary<string, string> with the default comparer and refuses everything else (other
// shapes or types, null or duplicate keys, null values, texts that are not UTF-8, truncated
// or larger than kMaxCloudCopyBytes input) with an error. Bytes after the end record are
// ignored, as the .NET reader does.
StringMapReadResult ByteArrayToDict(std::span<const std::uint8_t> arrBytes);

}  // namespace Util
}  // namespace vantrel
