/*
 * Fixes the type names, member names and numbers that frame a stored dictionary. The reader
 * compares them exactly with the input, so a changed character or number here makes it refuse
 * copies already written. In the stream the names are length-prefixed texts, the record and type
 * numbers single bytes, and the header numbers four-byte integers.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Names and record numbers of the .NET binary serialization of Dictionary<string, string>,
// shared by the cloud copy's writer and reader.
namespace vantrel::cloud_copy_format {

inline constexpr std::string_view kDictionaryType =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kComparerType =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
inline constexpr std::string_view kPairType =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
// The pair type with "[]" added: this names the type of the dictionary's member, while kPairType
// names the type of the array's elements.
inline constexpr std::string_view kPairArrayType =
    "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.String, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]][]";

// The dictionary's members in stream order; KeyValuePairs is there only when the dictionary has
// entries.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kComparer = "Comparer";
inline constexpr std::string_view kHashSize = "HashSize";
inline constexpr std::string_view kKeyValuePairs = "KeyValuePairs";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kValue = "value";

// Record types.
inline constexpr std::uint8_t kSerializationHeader = 0;
// Used from the second pair on: it gives the id of the first pair, whose names and types it
// shares, instead of repeating them.
inline constexpr std::uint8_t kClassWithId = 1;
inline constexpr std::uint8_t kSystemClassWithMembersAndTypes = 4;
inline constexpr std::uint8_t kBinaryObjectString = 6;
inline constexpr std::uint8_t kBinaryArray = 7;
// Stands in for an object by its id; the object itself may come later in the stream, as the
// comparer and the pair array do.
inline constexpr std::uint8_t kMemberReference = 9;
inline constexpr std::uint8_t kObjectNull = 10;
inline constexpr std::uint8_t kMessageEnd = 11;

// Member and element types.
inline constexpr std::uint8_t kBinaryTypePrimitive = 0;
inline constexpr std::uint8_t kBinaryTypeString = 1;
inline constexpr std::uint8_t kBinaryTypeSystemClass = 3;
inline constexpr std::uint8_t kPrimitiveInt32 = 8;
inline constexpr std::uint8_t kBinaryArraySingle = 0;

inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

}  // namespace vantrel::cloud_copy_format
