/*
 * Encrypts texts to Base64 and back with AES-128 in CBC mode, using nettle. Configure() must have
 * stored the salt and the IV first; until then both directions return nothing. Encrypt() pads with
 * zeros to whole blocks, Decrypt() strips them again, and both share RunCipher(), which derives
 * the key from the password. The same password, salt and IV are therefore needed to read a value
 * back, and changing any of them, or the iteration count, makes stored values unreadable.
 */
#include "persistence/aes.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/pbkdf2.h>

#include <algorithm>
#include <array>

#include "base/process_state.h"
#include "persistence/base64.h"
#include "platform/text/utf8.h"

namespace vantrel {
namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kBlock = 16;
// KeyLength is in bits. The aes128 functions read a key of 16 bytes, so it has to be 128.
constexpr std::size_t kKeyBytes = AES::KeyLength / 8;

struct Parameters {
  std::string SaltKey;
  std::string VIKey;
};

std::optional<Parameters>& CurrentParameters() {
  static std::optional<Parameters> parameters;
  return parameters;
}

const ProcessStateReset kResetParameters{{"CurrentParameters()::parameters"},
                                         [] { CurrentParameters().reset(); }};

// The block functions in the form CBC calls them.
void EncryptBlocks(const void* context, std::size_t length, std::uint8_t* out,
                   const std::uint8_t* in) {
  aes128_encrypt(static_cast<const aes128_ctx*>(context), length, out, in);
}

void DecryptBlocks(const void* context, std::size_t length, std::uint8_t* out,
                   const std::uint8_t* in) {
  aes128_decrypt(static_cast<const aes128_ctx*>(context), length, out, in);
}

// Runs AES-128-CBC over whole blocks in one direction, the key derived afresh from `password`.
std::optional<std::vector<std::uint8_t>> RunCipher(const std::vector<std::uint8_t>& input,
                                                   const std::string& password, bool encrypt) {
  const auto& parameters = CurrentParameters();
  // CBC works on whole blocks only, so 20 bytes are refused while 32 pass.
  if (!parameters || input.size() % kBlock != 0) return std::nullopt;
  // Empty input is a success with empty output, not a failure, and skips the key derivation.
  if (input.empty()) return std::vector<std::uint8_t>{};

  std::array<std::uint8_t, kKeyBytes> key{};
  // The derivation runs all its iterations on every call, which makes many small calls costly.
  pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                   kIterations, parameters->SaltKey.size(),
                   reinterpret_cast<const std::uint8_t*>(parameters->SaltKey.data()), key.size(),
                   key.data());
  // CBC updates the IV it is given as it goes: each call starts from the configured one.
  std::array<std::uint8_t, kBlock> iv{};
  // Configure() accepted only an IV of exactly one block, so the copy fills the array and cannot
  // run past it.
  std::copy(parameters->VIKey.begin(), parameters->VIKey.end(), iv.begin());
  std::vector<std::uint8_t> output(input.size());
  aes128_ctx context{};
  if (encrypt) {
    aes128_set_encrypt_key(&context, key.data());
    cbc_encrypt(&context, EncryptBlocks, kBlock, iv.data(), input.size(), output.data(),
                input.data());
  } else {
    // Decryption needs a key schedule of its own; the one for encryption would not undo the
    // blocks.
    aes128_set_decrypt_key(&context, key.data());
    cbc_decrypt(&context, DecryptBlocks, kBlock, iv.data(), input.size(), output.data(),
                input.data());
  }
  return output;
}

}  // namespace

bool AES::Configure(const std::string& SaltKey, const std::string& VIKey) {
  // A refused call leaves the earlier parameters in force.
  if (SaltKey.empty() || VIKey.size() != kBlock) return false;
  CurrentParameters() = Parameters{SaltKey, VIKey};
  return true;
}

bool AES::IsConfigured() { return CurrentParameters().has_value(); }

std::optional<std::string> AES::Encrypt(const std::string& value, const std::string& password) {
  return Encrypt(std::vector<std::uint8_t>(value.begin(), value.end()), password);
}

std::optional<std::string> AES::Encrypt(const std::vector<std::uint8_t>& value,
                                        const std::string& password) {
  if (!IsConfigured()) return std::nullopt;
  std::vector<std::uint8_t> padded = value;
  // Rounds up to whole blocks: 20 bytes become 32, 16 stay 16 and 0 stay 0, so no extra block is
  // added.
  padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, 0);
  const auto cipher = RunCipher(padded, password, true);
  if (!cipher) return std::nullopt;
  return Base64Encode(*cipher);
}

std::optional<std::string> AES::Decrypt(const std::string& value, const std::string& password) {
  const auto cipher = Base64Decode(value);
  if (!cipher) return std::nullopt;
  const auto plain = RunCipher(*cipher, password, false);
  if (!plain) return std::nullopt;
  std::string text(plain->begin(), plain->end());
  // Bytes that form no text count as a failed decryption. The zero padding is valid UTF-8 and does
  // not disturb the check.
  if (!IsValidUtf8(text)) return std::nullopt;
  // The padding's length is not stored, so every zero at the end goes. If nothing but zeros is
  // found, npos + 1 wraps to 0 and the text becomes empty.
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

}  // namespace vantrel
