/*
 * Checks Base64 in both directions on standard examples, and that decoding returns nullopt for
 * input that is not in the one accepted form.
 */
#include "persistence/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesTheStandardExamples) {
  const struct {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xfb\xff", "+/8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64Decode(c.encoded), Bytes(c.plain));
  }
}

TEST(Base64, DecodeIsStrict) {
  // "Zh==" and "Zm9=" have correct padding, but their last digit carries bits that no byte uses: h
  // is 33, so its low four bits are 0001 where "Zg==" has 0000.
  const char* cases[] = {"Zg=",   "Zg",   "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v",
                         "Zm9v ", "Zm-v", "Zm_v", "Zh==", "Zm9=",     "Zg=a",   "Zm9vY\0=="};
  for (const char* text : cases) EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

}  // namespace
}  // namespace vantrel
