/*
 * Checks encryption to Base64 text and decryption back, against reference vectors loaded from a
 * fixture. The salt and the IV are settings shared by all calls, while the pass phrase goes with
 * each call. SetUp therefore configures AES again before each test.
 */
#include "persistence/aes.h"

#include <gtest/gtest.h>

#include "fixtures.h"
#include "persistence/base64.h"

namespace vantrel {
namespace {

class AESTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vectors_ = test::LoadCipherVectors();
    // These settings outlast a test, so this also undoes the other salt or IV that an earlier test
    // left behind.
    ASSERT_TRUE(AES::Configure(vectors_.salt, vectors_.iv));
  }
  test::CipherVectors vectors_;
};

TEST_F(AESTest, MatchesTheReferenceCipherTexts) {
  for (const auto& [plain, base64] : vectors_.plainAndBase64) {
    EXPECT_EQ(AES::Encrypt(plain, vectors_.passPhrase), base64) << plain;
    EXPECT_EQ(AES::Decrypt(base64, vectors_.passPhrase), plain) << base64;
  }
}

TEST_F(AESTest, ByteFormEnciphersTheSameAsText) {
  const std::vector<std::uint8_t> bytes = {'2', '0'};
  EXPECT_EQ(AES::Encrypt(bytes, vectors_.passPhrase), AES::Encrypt("20", vectors_.passPhrase));
}

TEST_F(AESTest, LengthsPadToWholeBlocks) {
  // Covers both sides of each block boundary. 15 bytes fill up to 16, a full 16 gets no extra
  // block, 17 needs 32, and empty text stays empty.
  const struct {
    std::size_t plainLength;
    std::size_t cipherBytes;
  } cases[] = {{0, 0}, {1, 16}, {11, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
  for (const auto& c : cases) {
    const auto cipher = AES::Encrypt(std::string(c.plainLength, 'x'), vectors_.passPhrase);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Base64Decode(*cipher)->size(), c.cipherBytes) << c.plainLength;
    EXPECT_EQ(AES::Decrypt(*cipher, vectors_.passPhrase), std::string(c.plainLength, 'x'));
  }
}

TEST_F(AESTest, TrailingNulsAreLostOtherTextComesBack) {
  // The explicit length keeps the two NULs in the string. Padding is made of NULs too, so
  // decryption cannot tell them apart and returns just "ab".
  const std::string withNuls("ab\0\0", 4);
  EXPECT_EQ(AES::Decrypt(*AES::Encrypt(withNuls, vectors_.passPhrase), vectors_.passPhrase), "ab");
  // Nine bytes: four for the first characters including the NUL, two for the accented letter and
  // three for the euro sign. A NUL with text after it is kept.
  const std::string inner("a\0b \xc3\xa9\xe2\x82\xac", 9);
  EXPECT_EQ(AES::Decrypt(*AES::Encrypt(inner, vectors_.passPhrase), vectors_.passPhrase), inner);
}

TEST_F(AESTest, DecryptRefusesWhatIsNotAWholeCipherText) {
  const char* cases[] = {
      "not base64!",
      "Fzn9r/UsSEJp6+e8eaB/hw=",                           // cut padding
      "Fzj8w/GyAMQz4+l7svS/vq== ",                         // white space
      "Fzn9r/UsSEJp6+e8eaB/",                              // 15 bytes: not a whole block
      "AAAA",                                              // 3 bytes
      "Fzj8w/GyAMQz4+l7svS/vq==Fzj8w/GyAMQz4+l7svS/vq==",  // padding in the middle
  };
  // Refusal is nullopt, which stays distinct from a successful decryption to empty text.
  for (const char* text : cases)
    EXPECT_EQ(AES::Decrypt(text, vectors_.passPhrase), std::nullopt) << text;
}

TEST_F(AESTest, OtherParametersGiveOtherTexts) {
  const auto base = AES::Encrypt("20", vectors_.passPhrase);
  EXPECT_NE(AES::Encrypt("20", "another-phrase!!"), base);
  ASSERT_TRUE(AES::Configure("another-salt-16b", vectors_.iv));
  EXPECT_NE(AES::Encrypt("20", vectors_.passPhrase), base);
  // Puts the reference salt back, so that only the IV differs from the base case.
  ASSERT_TRUE(AES::Configure(vectors_.salt, "another-iv-16byt"));
  EXPECT_NE(AES::Encrypt("20", vectors_.passPhrase), base);
}

TEST_F(AESTest, ConfigureRefusesAnIVThatIsNotOneBlock) {
  // One IV is too short with 5 bytes and the next is one byte over the 16 of a block.
  EXPECT_FALSE(AES::Configure(vectors_.salt, "short"));
  EXPECT_FALSE(AES::Configure(vectors_.salt, "seventeen-bytes!!"));
  EXPECT_FALSE(AES::Configure("", vectors_.iv));
  // The earlier settings stay in force.
  EXPECT_EQ(AES::Encrypt("20", vectors_.passPhrase), "Fzj8w/GyAMQz4+l7svS/vq==");
}

}  // namespace
}  // namespace vantrel
