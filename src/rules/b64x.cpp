/*
 * Turns text into Base64 of its bytes combined with a per-process key, and back; integers travel
 * as their decimal text. Encode and Decode index the key by byte position in the plain text, so a
 * change to one must be matched in the other. Decode answers malformed input with the empty
 * string, the same result as for empty input, and DecodeInt turns both into 0.
 */
#include "rules/b64x.h"

#include <algorithm>
#include <charconv>
#include <random>

namespace vantrel {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each Base64 character, -1 for anything outside the alphabet.
constexpr std::array<std::int8_t, 256> MakeReverseAlphabet() {
  std::array<std::int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr std::array<std::int8_t, 256> kReverseAlphabet = MakeReverseAlphabet();

std::array<std::uint8_t, B64X::kKeySize> DrawUuidKey() {
  std::random_device device;
  std::array<std::uint8_t, B64X::kKeySize> key{};
  for (std::size_t i = 0; i < key.size(); i += 4) {
    const std::uint32_t word = device();
    for (std::size_t k = 0; k < 4; ++k) key[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  key[6] = static_cast<std::uint8_t>((key[6] & 0x0F) | 0x40);  // version 4
  key[8] = static_cast<std::uint8_t>((key[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return key;
}

}  // namespace

const std::array<std::uint8_t, B64X::kKeySize>& B64X::Key() {
  // Initialised on the first call, once even if threads race for it; a second draw would make
  // earlier encoded values unreadable.
  static const std::array<std::uint8_t, kKeySize> kKey = DrawUuidKey();
  return kKey;
}

std::string B64X::Encode(std::string_view value) {
  const auto& key = Key();
  // Rounds up to whole groups: 4 bytes give 8 characters. The '=' fill already pads the places a
  // short last group leaves unwritten.
  std::string out(4 * ((value.size() + 2) / 3), '=');
  std::size_t o = 0;
  for (std::size_t i = 0; i < value.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, value.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group <<= 8;
      if (k < n)
        group |= static_cast<std::uint8_t>(static_cast<std::uint8_t>(value[i + k]) ^
                                           key[(i + k) % kKeySize]);
    }
    out[o] = kAlphabet[(group >> 18) & 63];
    out[o + 1] = kAlphabet[(group >> 12) & 63];
    if (n > 1) out[o + 2] = kAlphabet[(group >> 6) & 63];
    if (n > 2) out[o + 3] = kAlphabet[group & 63];
    o += 4;
  }
  return out;
}

std::string B64X::Decode(std::string_view value) {
  if (value.size() % 4 != 0) return {};
  const auto& key = Key();
  std::string out(value.size() / 4 * 3, '\0');
  std::size_t o = 0;
  for (std::size_t i = 0; i < value.size(); i += 4) {
    const bool last = i + 4 == value.size();
    std::size_t padding = 0;
    // Padding counts only in the last group; any other '=' maps to -1 below and is rejected.
    if (last && value[i + 3] == '=') padding = value[i + 2] == '=' ? 2 : 1;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      group <<= 6;
      // Padded places still shift, which keeps the real bytes at the top of the 24 bits.
      if (k >= 4 - padding) continue;
      const std::int8_t bits = kReverseAlphabet[static_cast<unsigned char>(value[i + k])];
      if (bits < 0) return {};
      group |= static_cast<std::uint32_t>(bits);
    }
    // Bits below the last whole byte must be zero in canonical Base64.
    if ((padding == 1 && (group & 0xFF) != 0) || (padding == 2 && (group & 0xFFFF) != 0)) return {};
    for (std::size_t k = 0; k < 3 - padding; ++k, ++o) {
      const auto byte = static_cast<std::uint8_t>(group >> (16 - 8 * k));
      out[o] = static_cast<char>(byte ^ key[o % kKeySize]);
    }
  }
  // Drops the bytes reserved for padding: 8 characters ending in "==" reserve 6 and keep 4.
  out.resize(o);
  return out;
}

std::string B64X::EncodeInt(std::int32_t value) { return Encode(std::to_string(value)); }

std::int32_t B64X::DecodeInt(std::string_view value) {
  const std::string plain = Decode(value);
  std::int32_t result = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
  // Parsing "12a" stops after 12 without an error, so the end must be checked too.
  if (error != std::errc{} || end != plain.data() + plain.size()) return 0;
  return result;
}

}  // namespace vantrel
