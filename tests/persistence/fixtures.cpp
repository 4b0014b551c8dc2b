/*
 * Reads test data from the source tree and turns the cipher vectors into typed values for the
 * persistence tests. LoadCipherVectors gets its text through FixtureBytes and picks the fields out
 * with regular expressions instead of a JSON parser. Problems are reported with EXPECT, so the
 * running test fails but the functions still return, with empty or partial results.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

namespace vantrel::test {

std::vector<std::uint8_t> FixtureBytes(const std::string& relativePath) {
  const char* root = std::getenv("VANTREL_SOURCE_DIR");
  EXPECT_NE(root, nullptr) << "VANTREL_SOURCE_DIR is not set";
  if (!root) return {};
  const std::filesystem::path file =
      std::filesystem::path(root) / "tests" / "fixtures" / relativePath;
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << file;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CipherVectors LoadCipherVectors() {
  const std::vector<std::uint8_t> bytes = FixtureBytes("storage-cipher/vectors.json");
  const std::string json(bytes.begin(), bytes.end());
  // The file holds only plain ASCII strings without escapes.
  const auto field = [&](const std::string& name) {
    std::smatch match;
    const std::regex pattern("\"" + name + "\": \"([^\"]*)\"");
    EXPECT_TRUE(std::regex_search(json, match, pattern)) << name;
    // A failed search leaves no sub-matches, so a missing field gives an empty string.
    return match.size() > 1 ? match[1].str() : std::string();
  };
  CipherVectors vectors;
  vectors.passPhrase = field("pass_phrase");
  vectors.salt = field("salt_text");
  vectors.iv = field("iv_text");
  // The plaintext must come directly before its base64, with only a comma and white space between.
  const std::regex pair("\"plaintext\": \"([^\"]*)\",\\s*\"base64\": \"([^\"]*)\"");
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pair); it != std::sregex_iterator();
       ++it) {
    vectors.plainAndBase64.emplace_back((*it)[1].str(), (*it)[2].str());
  }
  EXPECT_EQ(vectors.plainAndBase64.size(), 6u);
  return vectors;
}

}  // namespace vantrel::test
