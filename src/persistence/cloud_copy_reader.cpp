/*
 * Parses the byte form of a text dictionary in one forward pass and returns either the whole map
 * or an error. The header and the root dictionary come first; the dictionary names the ids of its
 * comparer and pair array, and the records that follow must carry those ids. The small read
 * methods advance a shared position and return false on failure, so that calls chained with ||
 * stop at the first one that fails. Object ids, texts read so far and keys seen are kept across
 * records to resolve references and refuse repeats.
 */
#include <cstddef>
#include <map>
#include <set>
#include <string_view>

#include "persistence/cloud_copy.h"
#include "persistence/cloud_copy_format.h"
#include "platform/text/utf8.h"

namespace vantrel::Util {
namespace {

namespace f = cloud_copy_format;

// The smallest possible pair element: a ClassWithId record (9 bytes) and two member references
// (5 bytes each). An array may not claim more elements than the bytes left could hold.
constexpr std::size_t kMinPairBytes = 19;

// Reads the one shape the .NET runtime writes for a Dictionary<string, string>. Every read is
// bounds-checked; the first failure is kept as the error and stops the parse.
class DictionaryReader {
 public:
  // Keeps only a view: the bytes must outlive the reader. A reader serves for one Read, which
  // moves its results out.
  explicit DictionaryReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  StringMapReadResult Read() {
    StringMapReadResult result;
    // Pairs read before a failure are dropped with the reader; the caller gets the error alone.
    if (ReadMessage()) {
      result.map = std::move(map_);
    } else {
      result.error = std::move(error_);
    }
    return result;
  }

 private:
  // Returns false so that a check can end in "|| Fail(...)". The byte it reports is the start of
  // the current record, not the exact place of the mismatch.
  bool Fail(std::string_view what) {
    error_ = "not a cloud copy: " + std::string(what) + " at byte " + std::to_string(recordStart_);
    return false;
  }

  bool Byte(std::uint8_t& out) {
    if (position_ >= bytes_.size()) return Fail("the data ends too early");
    out = bytes_[position_++];
    return true;
  }

  bool Int32(std::int32_t& out) {
    // Subtracts instead of adding 4 to the position: position_ is never past the end, so the
    // difference cannot wrap.
    if (bytes_.size() - position_ < 4) return Fail("the data ends too early");
    std::uint32_t bits = 0;
    // Lowest byte first: 01 02 00 00 reads as 0x201 = 513. The bits are gathered unsigned, which
    // keeps the shift into the sign bit well defined.
    for (int k = 0; k < 4; ++k)
      bits |= static_cast<std::uint32_t>(bytes_[position_ + k]) << (8 * k);
    position_ += 4;
    out = static_cast<std::int32_t>(bits);
    return true;
  }

  bool ExpectByte(std::uint8_t expected, std::string_view what) {
    std::uint8_t value = 0;
    if (!Byte(value)) return false;
    return value == expected || Fail(what);
  }

  bool ExpectInt32(std::int32_t expected, std::string_view what) {
    std::int32_t value = 0;
    if (!Int32(value)) return false;
    return value == expected || Fail(what);
  }

  // A length-prefixed UTF-8 text. The length is a count of bytes in 7-bit groups, at most five
  // groups, in the shortest form, and no larger than what is left.
  bool Text(std::string& out) {
    std::uint32_t length = 0;
    // The high bit of a byte says that another group follows, lowest group first: 8F 01 gives 15 +
    // (1 << 7) = 143.
    for (int group = 0;; ++group) {
      std::uint8_t part = 0;
      if (!Byte(part)) return false;
      // Four groups fill 28 bits, so the fifth may add only three, for a length of at most 2^31 -
      // 1. The limit also forbids the fifth byte its high bit, which ends the loop.
      if (group == 4 && part > 0x07) return Fail("a text length out of range");
      // A last group of zero adds nothing: 85 00 would be 5 again, which 05 already says.
      if (group > 0 && part == 0) return Fail("a text length not in its shortest form");
      length |= static_cast<std::uint32_t>(part & 0x7f) << (7 * group);
      if ((part & 0x80) == 0) break;
    }
    // Checked before the copy, so a huge length costs no memory.
    if (length > bytes_.size() - position_) return Fail("a text longer than the data");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    if (!IsValidUtf8(out)) return Fail("a text that is not UTF-8");
    return true;
  }

  bool ExpectText(std::string_view expected, std::string_view what) {
    std::string text;
    if (!Text(text)) return false;
    return text == expected || Fail(what);
  }

  // Every object id is unique and not zero.
  bool NewId(std::int32_t id) {
    if (id == 0) return Fail("an object id of zero");
    if (!ids_.insert(id).second) return Fail("an object id used twice");
    return true;
  }

  // Walks the message from header to end record. The total size is checked before anything is
  // read, which bounds the work that follows.
  bool ReadMessage() {
    if (bytes_.empty()) return Fail("no data");
    if (bytes_.size() > kMaxCloudCopyBytes) return Fail("more data than a cloud copy can hold");
    std::int32_t rootId = 0;
    if (!ExpectByte(f::kSerializationHeader, "no serialization header") || !Int32(rootId) ||
        !ExpectInt32(f::kHeaderId, "an unknown header id") ||
        !ExpectInt32(f::kMajorVersion, "an unknown format version") ||
        !ExpectInt32(f::kMinorVersion, "an unknown format version")) {
      return false;
    }
    if (!ReadDictionary(rootId)) return false;

    // The comparer and the pair array follow as records of their own, in any order, each once.
    bool comparerSeen = false;
    // Still zero when the dictionary has no entries: then no array is due, and a pair array record
    // is refused.
    bool arraySeen = arrayId_ == 0;
    while (!comparerSeen || !arraySeen) {
      recordStart_ = position_;
      std::uint8_t record = 0;
      if (!Byte(record)) return false;
      // The flags let each record type through once; a second comparer falls to the refusal below.
      if (record == f::kSystemClassWithMembersAndTypes && !comparerSeen) {
        if (!ReadComparer()) return false;
        comparerSeen = true;
      } else if (record == f::kBinaryArray && !arraySeen) {
        if (!ReadPairArray()) return false;
        arraySeen = true;
      } else {
        return Fail("a record that does not belong to a dictionary of texts");
      }
    }
    recordStart_ = position_;
    // Bytes after the end record are not part of the message; the .NET reader ignores them too.
    return ExpectByte(f::kMessageEnd, "a record after the dictionary's last object");
  }

  // Reads the root record: its id, type name, member names, member types and then the values. It
  // leaves comparerId_, arrayId_ and hashSize_ for the records that follow.
  bool ReadDictionary(std::int32_t rootId) {
    recordStart_ = position_;
    std::int32_t id = 0;
    std::int32_t memberCount = 0;
    if (!ExpectByte(f::kSystemClassWithMembersAndTypes, "the first object is not a system class") ||
        !Int32(id) || !NewId(id)) {
      return false;
    }
    if (id != rootId) return Fail("the first object is not the root object");
    if (!ExpectText(f::kDictionaryType, "not a dictionary of texts to texts") ||
        !Int32(memberCount)) {
      return false;
    }
    // Without entries the runtime writes no pair array and only three members.
    if (memberCount != 3 && memberCount != 4) return Fail("a dictionary with unknown members");
    const bool hasPairs = memberCount == 4;
    if (!ExpectText(f::kVersion, "a dictionary with unknown members") ||
        !ExpectText(f::kComparer, "a dictionary with unknown members") ||
        !ExpectText(f::kHashSize, "a dictionary with unknown members") ||
        (hasPairs && !ExpectText(f::kKeyValuePairs, "a dictionary with unknown members"))) {
      return false;
    }
    // The type bytes of all members come first, then the details in the same order: the
    // primitive's number for Version and HashSize, the type name for Comparer and KeyValuePairs.
    if (!ExpectByte(f::kBinaryTypePrimitive, "a dictionary member of another type") ||
        !ExpectByte(f::kBinaryTypeSystemClass, "a dictionary member of another type") ||
        !ExpectByte(f::kBinaryTypePrimitive, "a dictionary member of another type") ||
        (hasPairs &&
         !ExpectByte(f::kBinaryTypeSystemClass, "a dictionary member of another type")) ||
        !ExpectByte(f::kPrimitiveInt32, "a dictionary member of another type") ||
        !ExpectText(f::kComparerType, "a dictionary with another comparer") ||
        !ExpectByte(f::kPrimitiveInt32, "a dictionary member of another type") ||
        (hasPairs && !ExpectText(f::kPairArrayType, "a dictionary member of another type"))) {
      return false;
    }
    // Read to step over its four bytes; any value is accepted.
    std::int32_t version = 0;
    std::int32_t hashSize = 0;
    if (!Int32(version) || !ExpectByte(f::kMemberReference, "a comparer that is not a reference") ||
        !Int32(comparerId_) || !Int32(hashSize)) {
      return false;
    }
    if (hasPairs) {
      if (!ExpectByte(f::kMemberReference, "pairs that are not a reference") || !Int32(arrayId_)) {
        return false;
      }
      // Zero is no object id, and one id cannot be both the pairs and the comparer. A reference
      // back to the root is caught later, when NewId meets that id a second time.
      if (arrayId_ == 0 || arrayId_ == comparerId_) return Fail("a bad reference to the pairs");
      if (hashSize <= 0) return Fail("pairs in a dictionary without buckets");
      // Kept as the upper limit for the array's length.
      hashSize_ = hashSize;
    } else if (hashSize != 0) {
      return Fail("buckets without pairs");
    }
    if (comparerId_ == 0) return Fail("a bad reference to the comparer");
    return true;
  }

  bool ReadComparer() {
    std::int32_t id = 0;
    if (!Int32(id)) return false;
    if (id != comparerId_) return Fail("an object nothing refers to");
    // The comparer record ends with its member count, which must be 0, so no values follow.
    return NewId(id) && ExpectText(f::kComparerType, "a dictionary with another comparer") &&
           ExpectInt32(0, "a comparer with members");
  }

  bool ReadPairArray() {
    std::int32_t id = 0;
    std::int32_t rank = 0;
    std::int32_t length = 0;
    if (!Int32(id)) return false;
    if (id != arrayId_) return Fail("an object nothing refers to");
    if (!NewId(id) || !ExpectByte(f::kBinaryArraySingle, "pairs that are not a simple array") ||
        !Int32(rank)) {
      return false;
    }
    if (rank != 1) return Fail("pairs that are not a simple array");
    if (!Int32(length)) return false;
    if (length < 0) return Fail("a negative array length");
    if (length > hashSize_) return Fail("more pairs than buckets");
    // Keeps a short input from reserving a huge map: with 38 bytes left, at most 38 / 19 = 2 pairs
    // pass. The type name still to be read makes this a loose bound. The cast is sound because
    // negative lengths were refused above.
    if (static_cast<std::size_t>(length) > (bytes_.size() - position_) / kMinPairBytes) {
      return Fail("more pairs than the data can hold");
    }
    if (!ExpectByte(f::kBinaryTypeSystemClass, "pairs of another type") ||
        !ExpectText(f::kPairType, "pairs of another type")) {
      return false;
    }
    map_.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) {
      if (!ReadPair()) return false;
    }
    return true;
  }

  // Reads one array element: its record head, then the key and the value. The first pair must
  // describe its members in full, and later ones must point back to it.
  bool ReadPair() {
    recordStart_ = position_;
    std::uint8_t record = 0;
    std::int32_t id = 0;
    if (!Byte(record) || !Int32(id) || !NewId(id)) return false;
    if (record == f::kSystemClassWithMembersAndTypes && pairMetadataId_ == 0) {
      if (!ExpectText(f::kPairType, "pairs of another type") ||
          !ExpectInt32(2, "pairs with other members") ||
          !ExpectText(f::kKey, "pairs with other members") ||
          !ExpectText(f::kValue, "pairs with other members") ||
          !ExpectByte(f::kBinaryTypeString, "pairs with other members") ||
          !ExpectByte(f::kBinaryTypeString, "pairs with other members")) {
        return false;
      }
      // From here on a second full description is refused, since the id is no longer zero.
      pairMetadataId_ = id;
    } else if (record == f::kClassWithId && pairMetadataId_ != 0) {
      if (!ExpectInt32(pairMetadataId_, "pairs of another type")) return false;
    } else {
      return Fail("an array element that is not a pair");
    }
    std::string key;
    std::string value;
    if (!ReadString(key) || !ReadString(value)) return false;
    // Insert copies the key, so the original can still be moved into the map below.
    if (!keysSeen_.insert(key).second) return Fail("a key that appears twice");
    map_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  // References could repeat one long text many times over: the texts of the map may not add up
  // to more than a cloud copy can hold.
  bool CountText(const std::string& text) {
    // Counts a text each time it is used, not once per object: a 600,000-byte text used as key and
    // again as value makes 1,200,000 and goes over the limit of 1,048,576.
    textBytes_ += text.size();
    return textBytes_ <= kMaxCloudCopyBytes || Fail("more text than a cloud copy can hold");
  }

  // A text member: a new string object, or a reference to one read before.
  bool ReadString(std::string& out) {
    recordStart_ = position_;
    std::uint8_t record = 0;
    if (!Byte(record)) return false;
    if (record == f::kBinaryObjectString) {
      std::int32_t id = 0;
      if (!Int32(id)) return false;
      // Stricter than NewId, which refuses only zero and repeats and so lets pairs have negative
      // ids.
      if (id < 0) return Fail("a text with a negative object id");
      if (!NewId(id) || !Text(out)) return false;
      // Kept for later references; a reference to a text further on in the data finds nothing here
      // and is refused.
      strings_.emplace(id, out);
      return CountText(out);
    }
    if (record == f::kMemberReference) {
      std::int32_t id = 0;
      if (!Int32(id)) return false;
      const auto found = strings_.find(id);
      if (found == strings_.end()) return Fail("a reference that is not to a text read before");
      out = found->second;
      return CountText(out);
    }
    if (record == f::kObjectNull) return Fail("a null text");
    return Fail("a member that is not a text");
  }

  std::span<const std::uint8_t> bytes_;
  // The next byte to read; at most bytes_.size(), which the remaining-length subtractions rely on.
  std::size_t position_ = 0;
  // Where the current record or member began; set before each is read, for the error text.
  std::size_t recordStart_ = 0;
  std::string error_;
  // Ids of dictionary, comparer, array, pairs and texts together, so two objects of different
  // kinds cannot share one.
  std::set<std::int32_t> ids_;
  std::map<std::int32_t, std::string> strings_;
  std::set<std::string> keysSeen_;
  std::size_t textBytes_ = 0;
  std::int32_t comparerId_ = 0;
  std::int32_t arrayId_ = 0;
  std::int32_t hashSize_ = 0;
  // Id of the first pair; zero means none was read yet, which works because NewId refuses zero as
  // an id.
  std::int32_t pairMetadataId_ = 0;
  // Filled in the order of the array, which is the order the caller gets.
  StringMap map_;
};

}  // namespace

// The result owns its texts, so the input bytes may go away once this returns.
StringMapReadResult ByteArrayToDict(std::span<const std::uint8_t> arrBytes) {
  return DictionaryReader(arrBytes).Read();
}

}  // namespace vantrel::Util
