#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test {

// Bytes of a file under tests/fixtures of the source tree (found through VANTREL_SOURCE_DIR).
std::vector<std::uint8_t> FixtureBytes(const std::string& relativePath);

// The example cipher settings and the plain/cipher text pairs of storage-cipher/vectors.json.
struct CipherVectors {
  std::string passPhrase;
  std::string salt;
  std::string iv;
  std::vector<std::pair<std::string, std::string>> plainAndBase64;
};
CipherVectors LoadCipherVectors();

}  // namespace vantrel::test
