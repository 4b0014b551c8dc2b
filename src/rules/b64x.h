#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// Keyed reversible text encoding of the running game's numbers. The key is drawn once per
// process, so an encoded value only means something inside the process that made it; within
// one process equal plain texts always give equal encoded texts.
class B64X {
 public:
  static constexpr std::size_t kKeySize = 16;

  // The key of this process: the 16 bytes of a freshly generated random version-4 UUID.
  static const std::array<std::uint8_t, kKeySize>& Key();

  // Base64 (standard alphabet, "=" padding) of the UTF-8 bytes of `value`, each byte
  // combined by exclusive-or with the key byte at the same position modulo 16.
  static std::string Encode(std::string_view value);
  // Inverse of Encode. Text that is not valid padded Base64 decodes to the empty text.
  static std::string Decode(std::string_view value);
  static std::string EncodeInt(std::int32_t value);
  // The decimal integer in Decode(value); 0 when the plain text is not a 32-bit decimal.
  static std::int32_t DecodeInt(std::string_view value);
};

}  // namespace vantrel
