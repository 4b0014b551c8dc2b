/*
 * Encodes a string map as the byte stream of a serialized .NET dictionary: header, dictionary
 * object, comparer, an array of key/value pairs if the map has entries, and an end marker.
 * DictionaryToByteArray first rejects maps it cannot encode, then writes the records in one pass
 * through a ByteWriter and hands over its buffer. Records refer to one another by id, so the order
 * in which ids are drawn must stay in step with the order in which records are written.
 */
#include <cstddef>
#include <limits>
#include <set>
#include <string_view>

#include "persistence/cloud_copy.h"
#include "persistence/cloud_copy_format.h"
#include "platform/text/utf8.h"

namespace vantrel::Util {
namespace {

namespace f = cloud_copy_format;

class ByteWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  // Low byte first, whatever the host's byte order: 258 becomes 02 01 00 00. Shifting the unsigned
  // form keeps negative values well defined; -1 gives four FF bytes.
  void Int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }
  // A length-prefixed text: its UTF-8 byte count in 7-bit groups, low group first.
  void Text(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // The high bit of a byte says that another group follows. A length of 300 gives AC 02: the low
    // seven bits are 44, or 2C, plus the bit, then 300 >> 7 = 2. A length of 0 still writes one
    // zero byte.
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

bool IsPrime(std::int64_t candidate) {
  if (candidate < 2) return false;
  for (std::int64_t divisor = 2; divisor * divisor <= candidate; ++divisor) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// The bucket count of a .NET dictionary that grew by adding `count` entries: it starts at 3
// and each time it is full grows to the next size of the runtime's prime table at least twice
// as large.
std::int32_t HashSizeFor(std::size_t count) {
  static constexpr std::int32_t kPrimes[] = {
      3,       7,       11,      17,      23,      29,      37,      47,      59,
      71,      89,      107,     131,     163,     197,     239,     293,     353,
      431,     521,     631,     761,     919,     1103,    1327,    1597,    1931,
      2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,
      62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,
      324449,  389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263,
      1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  // Returns the first entry that is large enough, so the table must stay in ascending order.
  const auto primeAtLeast = [](std::int64_t min) -> std::int64_t {
    for (const std::int32_t prime : kPrimes) {
      if (prime >= min) return prime;
    }
    // Past the table the runtime takes the next odd prime p with (p - 1) not a multiple of 101.
    for (std::int64_t candidate = min | 1; candidate < std::numeric_limits<std::int32_t>::max();
         candidate += 2) {
      if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
    }
    return std::numeric_limits<std::int32_t>::max();
  };
  if (count == 0) return 0;
  // Eight entries go from 3 to 7 (at least 6) and then to 17 (at least 14).
  std::int64_t size = 3;
  while (static_cast<std::size_t>(size) < count) size = primeAtLeast(2 * size);
  return static_cast<std::int32_t>(size);
}

void WriteClassHeader(ByteWriter& out, std::int32_t id, std::string_view type) {
  out.Byte(f::kSystemClassWithMembersAndTypes);
  out.Int32(id);
  out.Text(type);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> DictionaryToByteArray(const StringMap& obj) {
  // An entry draws up to three ids, one for its pair and one for each text, hence a third of the
  // range. The limit also keeps the cast of the size to count exact.
  if (obj.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 3)) {
    return std::nullopt;
  }
  // StringMap is a sequence and can hold a key twice, which a dictionary cannot. The views point
  // into obj, which stays unchanged here.
  std::set<std::string_view> keys;
  for (const auto& [key, value] : obj) {
    const auto fits = [](const std::string& text) {
      return text.size() <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) &&
             IsValidUtf8(text);
    };
    // One unusable text or repeated key rejects the whole map before a byte is written.
    if (!fits(key) || !fits(value) || !keys.insert(key).second) return std::nullopt;
  }
  const bool hasPairs = !obj.empty();
  const auto count = static_cast<std::int32_t>(obj.size());

  ByteWriter out;
  out.Byte(f::kSerializationHeader);
  out.Int32(1);  // the root object: the dictionary
  out.Int32(f::kHeaderId);
  out.Int32(f::kMajorVersion);
  out.Int32(f::kMinorVersion);

  // Object ids come from one counter in the order objects are first met.
  std::int32_t nextId = 1;
  const std::int32_t dictionaryId = nextId++;
  const std::int32_t comparerId = nextId++;
  const std::int32_t arrayId = hasPairs ? nextId++ : 0;

  WriteClassHeader(out, dictionaryId, f::kDictionaryType);
  // The member count, names, types and values must agree in number and order, so the pairs member
  // is present or absent in all of them together.
  out.Int32(hasPairs ? 4 : 3);
  out.Text(f::kVersion);
  out.Text(f::kComparer);
  out.Text(f::kHashSize);
  if (hasPairs) out.Text(f::kKeyValuePairs);
  out.Byte(f::kBinaryTypePrimitive);
  out.Byte(f::kBinaryTypeSystemClass);
  out.Byte(f::kBinaryTypePrimitive);
  if (hasPairs) out.Byte(f::kBinaryTypeSystemClass);
  out.Byte(f::kPrimitiveInt32);
  out.Text(f::kComparerType);
  out.Byte(f::kPrimitiveInt32);
  if (hasPairs) out.Text(f::kPairArrayType);
  out.Int32(count);  // Version: one per addition
  // The comparer and the array are only referred to here; their own records follow under the same
  // ids.
  out.Byte(f::kMemberReference);
  out.Int32(comparerId);
  out.Int32(HashSizeFor(obj.size()));
  if (hasPairs) {
    out.Byte(f::kMemberReference);
    out.Int32(arrayId);
  }

  WriteClassHeader(out, comparerId, f::kComparerType);
  out.Int32(0);

  if (hasPairs) {
    out.Byte(f::kBinaryArray);
    out.Int32(arrayId);
    out.Byte(f::kBinaryArraySingle);
    out.Int32(1);  // rank
    out.Int32(count);
    out.Byte(f::kBinaryTypeSystemClass);
    out.Text(f::kPairType);

    // The runtime shares one object for every empty text: written once, referenced after.
    std::int32_t emptyTextId = 0;
    // With the pairs (a, empty) and (b, empty), the texts get ids 5, 6 and 8; the second empty
    // text writes a reference to 6 and draws no id.
    const auto writeText = [&](const std::string& text) {
      if (text.empty() && emptyTextId != 0) {
        out.Byte(f::kMemberReference);
        out.Int32(emptyTextId);
        return;
      }
      const std::int32_t id = nextId++;
      if (text.empty()) emptyTextId = id;
      out.Byte(f::kBinaryObjectString);
      out.Int32(id);
      out.Text(text);
    };

    std::int32_t pairMetadataId = 0;
    for (const auto& [key, value] : obj) {
      // Pairs and texts share the counter, but a pair uses the number negated. It is never 0, so 0
      // can mean that no pair has been written yet.
      const std::int32_t pairId = -nextId++;
      // The first pair carries the member names and types; later pairs name its id instead of
      // repeating them.
      if (pairMetadataId == 0) {
        pairMetadataId = pairId;
        WriteClassHeader(out, pairId, f::kPairType);
        out.Int32(2);
        out.Text(f::kKey);
        out.Text(f::kValue);
        out.Byte(f::kBinaryTypeString);
        out.Byte(f::kBinaryTypeString);
      } else {
        out.Byte(f::kClassWithId);
        out.Int32(pairId);
        out.Int32(pairMetadataId);
      }
      writeText(key);
      writeText(value);
    }
  }
  out.Byte(f::kMessageEnd);
  return out.Take();
}

}  // namespace vantrel::Util
