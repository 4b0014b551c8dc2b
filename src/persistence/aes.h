#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// The cipher of stored values: AES-128-CBC under a key derived by PBKDF2-HMAC-SHA1 (1000
// iterations) from the pass phrase and SaltKey, with VIKey as IV; zero padding on the way in,
// trailing U+0000 stripped on the way out; the cipher text travels as standard Base64.
// SaltKey and VIKey are product settings, given once at start through Configure.
class AES {
 public:
  static constexpr int KeyLength = 128;  // bits

  // Sets the salt and IV texts. VIKey must be 16 bytes (one AES block) and SaltKey must not be
  // empty; otherwise nothing changes and false is returned.
  static bool Configure(const std::string& SaltKey, const std::string& VIKey);
  static bool IsConfigured();

  // Base64 of the enciphered bytes; nullopt only when the cipher is not configured.
  static std::optional<std::string> Encrypt(const std::string& value, const std::string& password);
  static std::optional<std::string> Encrypt(const std::vector<std::uint8_t>& value,
                                            const std::string& password);

  // The deciphered text; nullopt when `value` is not strict Base64, its bytes are not whole
  // blocks, the plain bytes are not UTF-8, or the cipher is not configured.
  static std::optional<std::string> Decrypt(const std::string& value, const std::string& password);
};

}  // namespace vantrel
