/*
 * Checks the writer and the reader of a binary dictionary format, in which texts and pairs are
 * numbered objects that later records can refer to. The writer must reproduce reference files byte
 * for byte, and the reader must return the same entries in the same order. Refusals are tested by
 * damaging a valid file at known offsets, through small helpers that each work on a copy. The
 * reader reports failure with no map and a text in `error`.
 */
#include "persistence/cloud_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>

#include "fixtures.h"

namespace vantrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Offsets in a_five_keys_cipher.bin, as its annotated walk lists them.
constexpr std::size_t kRootId = 0x01;
// The offsets fit only the unedited reference file. An edit that changes the length shifts
// everything behind it, so combined edits must use offsets before that point or keep the length.
constexpr std::size_t kHeaderId = 0x05;
constexpr std::size_t kMajorVersion = 0x09;
constexpr std::size_t kDictionaryRecord = 0x11;
constexpr std::size_t kDictionaryName = 0x18;
// The version and hash size fields come before the entries, so their place does not depend on
// them. The growth test reads both offsets in maps of other sizes too.
constexpr std::size_t kVersion = 0x2a8;
// The id follows a one-byte record tag at 0x2ac. Turning the reference into a null therefore
// replaces five bytes, starting one byte before this offset.
constexpr std::size_t kComparerRef = 0x2ad;
constexpr std::size_t kHashSize = 0x2b1;
constexpr std::size_t kPairsRef = 0x2b6;
constexpr std::size_t kComparerMembers = 0x353;
constexpr std::size_t kArrayRecord = 0x357;
constexpr std::size_t kArrayRank = 0x35d;
constexpr std::size_t kArrayLength = 0x361;
constexpr std::size_t kFirstPair = 0x44c;
// A text record is a tag byte, a four-byte id, a length and the text. For "balance" that is 1 + 4
// + 1 + 7 = 13 bytes, so the value's record starts at 0x547 + 13 = 0x554.
constexpr std::size_t kFirstKeyRecord = 0x547;
constexpr std::size_t kFirstKeyId = 0x548;
constexpr std::size_t kFirstKeyText = 0x54d;
constexpr std::size_t kFirstValueRecord = 0x554;
constexpr std::size_t kFirstValueId = 0x555;
constexpr std::size_t kFirstValueLength = 0x559;
constexpr std::size_t kSecondPairMetadata = 0x577;
constexpr std::size_t kSecondKeyRecord = 0x57b;
constexpr std::size_t kMessageEnd = 0x650;

Bytes FiveKeys() { return test::FixtureBytes("cloud-copy/a_five_keys_cipher.bin"); }

// Takes the expected entries from the JSON file beside the binary one, in file order. The pattern
// knows no escapes and expects one space after the comma, so a new fixture must keep to that form.
StringMap FiveKeyEntries() {
  const Bytes json = test::FixtureBytes("cloud-copy/a_five_keys_cipher.json");
  const std::string text(json.begin(), json.end());
  StringMap entries;
  const std::regex pair("\\[\"([^\"]*)\", \"([^\"]*)\"\\]");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator();
       ++it) {
    entries.emplace_back((*it)[1].str(), (*it)[2].str());
  }
  return entries;
}

// Cuts `removed` bytes at `offset` and puts `inserted` in their place. The two lengths may differ,
// and removing 0 bytes makes it a pure insertion. The cut must lie within the data.
Bytes Replaced(Bytes bytes, std::size_t offset, std::size_t removed, const Bytes& inserted) {
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
              bytes.begin() + static_cast<std::ptrdiff_t>(offset + removed));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), inserted.begin(),
               inserted.end());
  return bytes;
}

// Lowest byte first. The shifts work on the unsigned form, so negative ids are well defined: -5
// gives fb ff ff ff.
Bytes Int32Bytes(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

Bytes WithInt32(Bytes bytes, std::size_t offset, std::int32_t value) {
  return Replaced(std::move(bytes), offset, 4, Int32Bytes(value));
}

Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  // `at` throws when the offset is outside the data, so a wrong offset shows up as a failed test
  // instead of a stray write.
  bytes.at(offset) = value;
  return bytes;
}

std::int32_t Int32At(const Bytes& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(bytes.at(offset + k)) << (8 * k);
  return static_cast<std::int32_t>(bits);
}

// Returns the first match. A miss is recorded as a test failure and returns the size, which is not
// a valid index.
std::size_t Find(const Bytes& bytes, const std::string& text) {
  const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  EXPECT_NE(found, bytes.end()) << text;
  return static_cast<std::size_t>(found - bytes.begin());
}

TEST(CloudCopy, WriterReproducesTheReferenceFiles) {
  const StringMap entries = FiveKeyEntries();
  // Guards the regex above: a pair that it failed to match would simply be absent from the list.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries.front().first, "balance");
  EXPECT_EQ(Util::DictionaryToByteArray(entries), FiveKeys());
  EXPECT_EQ(Util::DictionaryToByteArray({}), test::FixtureBytes("cloud-copy/c_empty.bin"));
}

TEST(CloudCopy, ReaderReadsTheReferenceFilesInOrder) {
  const StringMapReadResult five = Util::ByteArrayToDict(FiveKeys());
  ASSERT_TRUE(five.map) << five.error;
  EXPECT_EQ(*five.map, FiveKeyEntries());
  const StringMapReadResult empty =
      Util::ByteArrayToDict(test::FixtureBytes("cloud-copy/c_empty.bin"));
  ASSERT_TRUE(empty.map) << empty.error;
  EXPECT_TRUE(empty.map->empty());
}

TEST(CloudCopy, TruncatedReferenceFileIsRefused) {
  const StringMapReadResult result =
      Util::ByteArrayToDict(test::FixtureBytes("cloud-copy/neg_truncated_half.bin"));
  EXPECT_FALSE(result.map);
  EXPECT_NE(result.error.find("at byte"), std::string::npos) << result.error;
}

TEST(CloudCopy, EveryShorterPrefixIsRefused) {
  for (const Bytes& whole : {FiveKeys(), test::FixtureBytes("cloud-copy/c_empty.bin")}) {
    // Runs from no bytes up to all but the last, so even a file that lacks only its final byte
    // must be refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const StringMapReadResult result = Util::ByteArrayToDict(std::span(whole).first(length));
      EXPECT_FALSE(result.map) << length;
      EXPECT_FALSE(result.error.empty()) << length;
    }
  }
}

TEST(CloudCopy, BytesAfterTheEndRecordAreIgnored) {
  Bytes bytes = FiveKeys();
  // Some of these bytes are valid record tags, so the test fails if the reader goes on past the
  // end record.
  bytes.insert(bytes.end(), {0x00, 0xff, 0x06, 0x0b});
  const StringMapReadResult result = Util::ByteArrayToDict(bytes);
  ASSERT_TRUE(result.map) << result.error;
  EXPECT_EQ(*result.map, FiveKeyEntries());
}

TEST(CloudCopy, RoundTripsKeepOrderAndEveryText) {
  const std::string longText(20000, 'z');  // a three-group length prefix
  // The texts cover the edges of the format: empty keys and values, multi-byte characters, a NUL
  // inside a text, and a key equal to its value. Lengths are stored in groups of 7 bits, lowest
  // first, so 128 is the first that needs two bytes, and 20000 becomes a0 9c 01.
  const StringMap cases[] = {
      {{"only", "one"}},
      {{"wrongMoveLeft", ""}, {"balance", ""}, {"bombLeft", "x"}, {"", ""}},
      {{"caf\xc3\xa9", "\xe2\x82\xac\xf0\x9f\x8e\xb2"}, {"nul", std::string("a\0b", 3)}},
      {{"same", "same"}, {"long", longText}, {std::string(200, 'k'), std::string(128, 'v')}},
  };
  for (const StringMap& map : cases) {
    const auto bytes = Util::DictionaryToByteArray(map);
    ASSERT_TRUE(bytes);
    const StringMapReadResult back = Util::ByteArrayToDict(*bytes);
    ASSERT_TRUE(back.map) << back.error;
    EXPECT_EQ(*back.map, map);
  }
}

TEST(CloudCopy, EmptyTextIsOneSharedObject) {
  const auto bytes = Util::DictionaryToByteArray({{"a", ""}, {"b", ""}});
  ASSERT_TRUE(bytes);
  // Ids: 1 dictionary, 2 comparer, 3 array, -4 first pair, 5 "a", 6 "", -7 second pair, 8 "b";
  // the second empty text refers back to 6.
  Bytes tail = {0x01};
  // The second pair's record holds its own id, -7, and then the id of the first pair, -4, whose
  // type description it reuses.
  for (const std::int32_t v : {-7, -4}) {
    const Bytes b = Int32Bytes(v);
    tail.insert(tail.end(), b.begin(), b.end());
  }
  tail.push_back(0x06);
  for (const std::uint8_t b : Int32Bytes(8)) tail.push_back(b);
  // Length 1 and the letter complete the text with id 8. The tag 0x09 then starts a reference, and
  // the id written next names the shared empty text.
  tail.insert(tail.end(), {0x01, 'b', 0x09});
  for (const std::uint8_t b : Int32Bytes(6)) tail.push_back(b);
  tail.push_back(0x0b);
  ASSERT_GE(bytes->size(), tail.size());
  EXPECT_EQ(Bytes(bytes->end() - static_cast<std::ptrdiff_t>(tail.size()), bytes->end()), tail);
}

TEST(CloudCopy, VersionCountsEntriesAndHashSizeFollowsTheRuntimeGrowth) {
  // Most rows come in twos around a growth step. Three entries still fit 3 buckets while a fourth
  // grows the table to 7, and seven fit 7 while an eighth grows it to 17.
  const struct {
    std::size_t entries;
    std::int32_t hashSize;
  } cases[] = {{1, 3},     {3, 3},     {4, 7},      {5, 7},       {7, 7},
               {8, 17},    {17, 17},   {18, 37},    {38, 89},     {90, 197},
               {198, 431}, {432, 919}, {920, 1931}, {1932, 4049}, {4050, 8419}};
  for (const auto& c : cases) {
    StringMap map;
    for (std::size_t i = 0; i < c.entries; ++i) map.emplace_back("k" + std::to_string(i), "v");
    const auto bytes = Util::DictionaryToByteArray(map);
    ASSERT_TRUE(bytes);
    // Each entry is added once and none is removed, so the version equals the number of entries.
    EXPECT_EQ(Int32At(*bytes, kVersion), static_cast<std::int32_t>(c.entries));
    EXPECT_EQ(Int32At(*bytes, kHashSize), c.hashSize) << c.entries;
    EXPECT_EQ(Util::ByteArrayToDict(*bytes).map, map);
  }
}

TEST(CloudCopy, WriterRefusesWhatNoDictionaryHolds) {
  // A key given twice, a byte that never occurs in UTF-8, and the encoded form of a surrogate are
  // each refused with nullopt rather than repaired.
  EXPECT_EQ(Util::DictionaryToByteArray({{"a", "1"}, {"a", "2"}}), std::nullopt);
  EXPECT_EQ(Util::DictionaryToByteArray({{"a\xff", "1"}}), std::nullopt);
  EXPECT_EQ(Util::DictionaryToByteArray({{"a", "\xed\xa0\x80"}}), std::nullopt);
}

TEST(CloudCopy, ReaderAcceptsOtherVersionsAndLargerBucketCounts) {
  // A dictionary that had entries removed or a larger capacity writes such numbers.
  const Bytes bytes = WithInt32(WithInt32(FiveKeys(), kVersion, 12), kHashSize, 17);
  const StringMapReadResult result = Util::ByteArrayToDict(bytes);
  ASSERT_TRUE(result.map) << result.error;
  EXPECT_EQ(*result.map, FiveKeyEntries());
}

TEST(CloudCopy, ReaderFollowsReferencesToTextsReadBefore) {
  // The second value refers to the first key's string object (id 5).
  Bytes bytes = FiveKeys();
  // Skips the second key's record: tag, id, length byte and the 8 letters of "bombLeft", which
  // leads to 0x57b + 14 = 0x589.
  const std::size_t secondValue = kSecondKeyRecord + 1 + 4 + 1 + 8;
  // Swaps the 30-byte text record for a 5-byte reference, made of the tag 0x09 and the id 5 with
  // its lowest byte first.
  bytes = Replaced(bytes, secondValue, 1 + 4 + 1 + 24, {0x09, 0x05, 0x00, 0x00, 0x00});
  const StringMapReadResult result = Util::ByteArrayToDict(bytes);
  ASSERT_TRUE(result.map) << result.error;
  EXPECT_EQ((*result.map)[1], std::make_pair(std::string("bombLeft"), std::string("balance")));
}

TEST(CloudCopy, ReaderRefusesMalformedInput) {
  const Bytes five = FiveKeys();
  const Bytes empty = test::FixtureBytes("cloud-copy/c_empty.bin");
  const auto twoPairs = *Util::DictionaryToByteArray({{"ab", "1"}, {"cd", "2"}});
  // Stored once but referred to twice, this text makes 1200000 bytes of result from a file that
  // holds it a single time.
  const std::string bigText(600000, 'x');
  const auto bigThenSmall = *Util::DictionaryToByteArray({{"a", bigText}, {"b", "y"}});
  Bytes oversized = five;
  // The padding comes after the end record, where extra bytes are otherwise ignored, so only the
  // size can cause the refusal.
  oversized.resize(kMaxCloudCopyBytes + 1, 0);

  // Each case starts from a valid file and breaks one rule, so a failure points at the check that
  // is absent. Where one change would trip an earlier check, a second one goes with it: the
  // overlong array also gets a huge bucket count, or it would be refused for having fewer buckets
  // than pairs.
  const struct {
    const char* what;
    // Edited in the initialisers below, where sums such as 1 + 4 + 1 + 7 span a whole text record.
    // The length bytes ff ff ff ff 07 decode to 2147483647, the largest signed 32-bit value, while
    // a last byte of 7f goes beyond 32 bits. 98 00 spells 24 in two bytes although 18 alone would
    // do.
    Bytes bytes;
  } cases[] = {
      {"no bytes", {}},
      {"oversized", oversized},
      {"not a header", WithByte(five, 0, 0x01)},
      {"other header id", WithInt32(five, kHeaderId, 0)},
      {"other major version", WithInt32(five, kMajorVersion, 2)},
      {"root is not the dictionary", WithInt32(five, kRootId, 2)},
      {"dictionary as another record type", WithByte(five, kDictionaryRecord, 0x05)},
      {"another class", WithByte(five, kDictionaryName + 1, 'X')},
      {"another member count", WithInt32(five, 0xfa, 5)},
      {"another member name", WithByte(five, 0xff, 'v')},
      {"another member type", WithByte(five, 0x12a, 0x09)},
      {"comparer refers to the dictionary", WithInt32(five, kComparerRef, 1)},
      {"pairs refer to the dictionary", WithInt32(five, kPairsRef, 1)},
      {"pairs refer to the comparer", WithInt32(five, kPairsRef, 2)},
      {"comparer is null", Replaced(five, kComparerRef - 1, 5, {0x0a})},
      {"no buckets but pairs", WithInt32(five, kHashSize, 0)},
      {"negative bucket count", WithInt32(five, kHashSize, -7)},
      {"fewer buckets than pairs", WithInt32(five, kHashSize, 3)},
      {"buckets without pairs", WithInt32(empty, 0x1ba, 3)},
      {"comparer with members", WithInt32(five, kComparerMembers, 1)},
      {"array as another record type", WithByte(five, kArrayRecord, 0x10)},
      {"array of rank two", WithInt32(five, kArrayRank, 2)},
      {"array longer than the data",
       WithInt32(WithInt32(five, kHashSize, 0x7fffffff), kArrayLength, 0x7fffffff)},
      {"negative array length", WithInt32(five, kArrayLength, -1)},
      {"one pair more than written", WithInt32(five, kArrayLength, 6)},
      {"one pair less than written", WithInt32(five, kArrayLength, 4)},
      {"pair as another record", WithByte(five, kFirstPair, 0x06)},
      {"pair metadata unknown", WithInt32(five, kSecondPairMetadata, -5)},
      {"null key", Replaced(five, kFirstKeyRecord, 1 + 4 + 1 + 7, {0x0a})},
      {"null value", Replaced(five, kFirstValueRecord, 1 + 4 + 1 + 24, {0x0a})},
      {"key refers to the comparer",
       Replaced(five, kFirstKeyRecord, 1 + 4 + 1 + 7, {0x09, 0x02, 0, 0, 0})},
      {"key refers to a text read later",
       Replaced(five, kFirstKeyRecord, 1 + 4 + 1 + 7, {0x09, 0x06, 0, 0, 0})},
      {"key is a primitive", WithByte(five, kFirstKeyRecord, 0x08)},
      {"object id used twice", WithInt32(five, kFirstValueId, 5)},
      {"object id zero", WithInt32(five, kFirstKeyId, 0)},
      {"negative text id", WithInt32(five, kFirstKeyId, -100)},
      {"text length past the end",
       Replaced(five, kFirstValueLength, 1, {0xff, 0xff, 0xff, 0xff, 0x07})},
      {"text length beyond 32 bits",
       Replaced(five, kFirstValueLength, 1, {0xff, 0xff, 0xff, 0xff, 0x7f})},
      {"text length not shortest", Replaced(five, kFirstValueLength, 1, {0x98, 0x00})},
      {"text that is not UTF-8", WithByte(five, kFirstKeyText, 0xff)},
      {"text with a surrogate", Replaced(five, kFirstKeyText, 3, {0xed, 0xa0, 0x80})},
      {"key twice",
       WithByte(WithByte(twoPairs, Find(twoPairs, "cd"), 'a'), Find(twoPairs, "cd") + 1, 'b')},
      {"an extra record before the end",
       Replaced(five, kMessageEnd, 0, {0x06, 0x63, 0, 0, 0, 0x01, 'x'})},
      {"no end record", Replaced(five, kMessageEnd, 1, {0x00})},
      // The last value ("y", 7 bytes before the end record) refers to the 600000-byte text (id 6).
      {"one text repeated past the limit",
       Replaced(bigThenSmall, bigThenSmall.size() - 8, 7, {0x09, 0x06, 0x00, 0x00, 0x00})},
  };
  for (const auto& c : cases) {
    const StringMapReadResult result = Util::ByteArrayToDict(c.bytes);
    EXPECT_FALSE(result.map) << c.what;
    EXPECT_FALSE(result.error.empty()) << c.what;
  }
  // The same reference to a short text is fine: only the total is bounded.
  const auto smallThenSmall =
      *Util::DictionaryToByteArray({{"a", std::string(1000, 'x')}, {"b", "y"}});
  // The record of "y" takes 1 + 4 + 1 + 1 = 7 bytes and the end record one more, so it starts 8
  // bytes before the end. Id 6 is the first value, because the first key has id 5.
  const StringMapReadResult shared = Util::ByteArrayToDict(
      Replaced(smallThenSmall, smallThenSmall.size() - 8, 7, {0x09, 0x06, 0x00, 0x00, 0x00}));
  ASSERT_TRUE(shared.map) << shared.error;
  // The reference must yield the full text of the first value, not an empty or shortened one.
  EXPECT_EQ((*shared.map)[1].second, std::string(1000, 'x'));
}

}  // namespace
}  // namespace vantrel
