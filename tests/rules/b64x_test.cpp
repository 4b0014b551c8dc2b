/*
 * Checks the B64X text encoding: bytes are XORed with a 16-byte key and written as Base64, and
 * integers go through their decimal text. The tests cover round trips, lengths, malformed input
 * and the form of the key. The last one starts this binary again to compare the keys of two
 * processes.
 */
#include "rules/b64x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace vantrel {
namespace {

TEST(B64XTest, IntegersRoundTripAtTheLimits) {
  // The lowest value is written as a subtraction because 2147483648 does not fit an int literal.
  for (const std::int32_t n : {0, -1, 1, 7, 2147483647, -2147483647 - 1}) {
    EXPECT_EQ(B64X::DecodeInt(B64X::EncodeInt(n)), n) << n;
  }
}

TEST(B64XTest, EncodedLengthIsFourCharactersPerThreeBytes) {
  EXPECT_EQ(B64X::Encode("").size(), 0u);
  EXPECT_EQ(B64X::Encode("a").size(), 4u);
  EXPECT_EQ(B64X::Encode("ab").size(), 4u);
  EXPECT_EQ(B64X::Encode("abc").size(), 4u);
  EXPECT_EQ(B64X::Encode("abcd").size(), 8u);
  // The decimal text has 11 characters, which fill four groups of three bytes, so 4 times 4
  // characters.
  EXPECT_EQ(B64X::EncodeInt(-2147483647 - 1).size(), 16u);  // 11 bytes
}

// One byte fills two characters, and two padding signs complete the group. All digits meet the
// same key byte, and XOR with one value keeps different bytes different.
TEST(B64XTest, EveryDigitIsFourStableDistinctCharactersEndingInPadding) {
  std::set<std::string> seen;
  for (int d = 0; d <= 9; ++d) {
    const std::string encoded = B64X::EncodeInt(d);
    ASSERT_EQ(encoded.size(), 4u);
    EXPECT_EQ(encoded.substr(2), "==");
    EXPECT_EQ(B64X::EncodeInt(d), encoded);
    EXPECT_EQ(B64X::Encode(std::to_string(d)), encoded);
    seen.insert(encoded);
  }
  EXPECT_EQ(seen.size(), 10u);
}

// Plain Base64 of raw bytes, written out here so that the keyed form can be checked against it.
std::string PlainBase64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Counts the real bytes in this group; the missing ones are zero bits and show as padding. For
    // "a" (0x61) the result is "YQ==".
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = (group << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
    out += alphabet[(group >> 18) & 63];
    out += alphabet[(group >> 12) & 63];
    out += n > 1 ? alphabet[(group >> 6) & 63] : '=';
    out += n > 2 ? alphabet[group & 63] : '=';
  }
  return out;
}

TEST(B64XTest, EncodingIsBase64OfTheBytesXoredWithTheKeyModuloSixteen) {
  const auto& key = B64X::Key();
  const std::string plain =
      "0123456789abcdefgh";  // 18 bytes: positions 16 and 17 reuse key bytes 0 and 1
  std::string mixed = plain;
  for (std::size_t i = 0; i < mixed.size(); ++i)
    mixed[i] = static_cast<char>(mixed[i] ^ key[i % 16]);
  EXPECT_EQ(B64X::Encode(plain), PlainBase64(mixed));
}

TEST(B64XTest, KeyHasTheVersionFourUuidForm) {
  const auto& key = B64X::Key();
  // The high half of byte 6 holds the version, 4, and the top two bits of byte 8 are binary 10.
  EXPECT_EQ(key[6] >> 4, 4);
  EXPECT_EQ(key[8] >> 6, 2);
  EXPECT_EQ(&B64X::Key(), &key);
}

TEST(B64XTest, LongAndMultiByteTextsRoundTrip) {
  for (const std::string text :
       {"x", "hello world, longer than sixteen bytes", "Überzahl ✓", "-2147483648"}) {
    EXPECT_EQ(B64X::Decode(B64X::Encode(text)), text) << text;
  }
}

// Covers wrong lengths, foreign characters and misplaced padding. DecodeInt gives 0 for these, for
// trailing letters and for values beyond 32 bits, so a caller cannot tell them from an encoded 0.
TEST(B64XTest, MalformedTextDecodesToNothing) {
  for (const std::string bad : {"A", "AB=", "A===", "!!==", "AAAA=AAA", "AB=C"}) {
    EXPECT_EQ(B64X::Decode(bad), "") << bad;
  }
  EXPECT_EQ(B64X::DecodeInt("!!=="), 0);
  EXPECT_EQ(B64X::DecodeInt(B64X::Encode("12x")), 0);
  EXPECT_EQ(B64X::DecodeInt(B64X::Encode("99999999999")), 0);
}

// The key is drawn per process: another run of this test binary encodes the same text differently.
// A single digit depends on one key byte only (equal in 1 of 256 runs), so a 16-byte text is
// compared.
TEST(B64XTest, AnotherProcessUsesAnotherKey) {
  const std::string text(16, '7');
  // The child process takes this branch and exits, so it never reaches popen and starts no further
  // process.
  if (std::getenv("VANTREL_B64X_PRINT") != nullptr) {
    std::printf("encoded=%s\n", B64X::Encode(text).c_str());
    std::exit(0);
  }
  // Resolved here because inside the command the link would name the shell, not this test.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command =
      "VANTREL_B64X_PRINT=1 '" + self + "' --gtest_filter=B64XTest.AnotherProcessUsesAnotherKey";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char line[256] = {};
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const std::string text_line(line);
    // GoogleTest prints its own lines to the same output, so only the one with the prefix is kept.
    if (text_line.rfind("encoded=", 0) == 0) printed = text_line.substr(8);
  }
  pclose(pipe);
  // The extra character is the newline that fgets keeps: 16 bytes give 24 characters, so 25.
  // Without this check, a child that printed nothing would pass as a different encoding.
  ASSERT_EQ(printed.size(), B64X::Encode(text).size() + 1) << printed;
  EXPECT_NE(printed, B64X::Encode(text) + "\n");
}

}  // namespace
}  // namespace vantrel
