#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Strict: only the canonical form that Base64Encode writes is accepted: whole groups of four,
// padding only at the end, no white space, unused bits zero.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace vantrel
