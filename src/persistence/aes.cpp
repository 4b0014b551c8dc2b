#include "persistence/aes.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "persistence/base64.h"
#include "platform/text/utf8.h"

namespace vantrel {
namespace {

constexpr int kIterations = 1000;
constexpr std::size_t kBlock = 16;
constexpr std::size_t kKeyBytes = AES::KeyLength / 8;

struct Parameters {
  std::string SaltKey;
  std::string VIKey;
};

std::optional<Parameters>& CurrentParameters() {
  static std::optional<Parameters> parameters;
  return parameters;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-128-CBC over whole blocks in one direction, the key derived afresh from `password`.
std::optional<std::vector<std::uint8_t>> RunCipher(const std::vector<std::uint8_t>& input,
                                                   const std::string& password, bool encrypt) {
  const auto& parameters = CurrentParameters();
  if (!parameters || input.size() % kBlock != 0) return std::nullopt;
  if (input.empty()) return std::vector<std::uint8_t>{};

  std::array<unsigned char, kKeyBytes> key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(parameters->SaltKey.data()),
                        static_cast<int>(parameters->SaltKey.size()), kIterations, EVP_sha1(),
                        static_cast<int>(key.size()), key.data()) != 1) {
    return std::nullopt;
  }
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  const auto* iv = reinterpret_cast<const unsigned char*>(parameters->VIKey.data());
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv,
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> output(input.size() + kBlock);
  int written = 0;
  int finished = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &finished) != 1) {
    return std::nullopt;
  }
  output.resize(static_cast<std::size_t>(written + finished));
  return output;
}

}  // namespace

bool AES::Configure(const std::string& SaltKey, const std::string& VIKey) {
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
  if (!IsValidUtf8(text)) return std::nullopt;
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}

}  // namespace vantrel
