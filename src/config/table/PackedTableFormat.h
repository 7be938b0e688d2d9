#pragma once
#include <cstdint>
#include <string_view>

// Layout of the packed table file (all integers 32-bit little-endian):
//   header: string "TT", int version 4, string build id, string data check (lower-case hex MD5 of every
//           byte after it); body: tagged rows to the end of the file.
//   tag = (field type << 16) | field index; a row is its tag, a length L and L bytes of tagged fields;
//   a string is a length N and N bytes of UTF-8.
namespace table::packed {

enum FieldType : std::int32_t {
    kNone = 0,
    kInt32 = 1,
    kInt64 = 2,
    kUInt32 = 3,
    kUInt64 = 4,
    kFloat = 5,
    kString = 6,
    kBool = 7,
    kEnum = 8,
    kRecord = 9,
    kList = 10,
};

constexpr std::int32_t Tag(std::int32_t type, std::int32_t index) { return (type << 16) | index; }

inline constexpr std::string_view kTagText = "TT";
inline constexpr std::int32_t kVersion = 4;
inline constexpr std::int32_t kLanguageRowTag = Tag(kList, 0);
inline constexpr std::int32_t kLevelRowTag = Tag(kList, 1);

// The level row's fields by file index.
inline constexpr std::int32_t kLevelList = 0;
inline constexpr std::int32_t kLevelID = 1;
inline constexpr std::int32_t kLevelSuccessCondition = 2;
inline constexpr std::int32_t kLevelMap = 3;
inline constexpr std::int32_t kLevelStep = 4;

}  // namespace table::packed
