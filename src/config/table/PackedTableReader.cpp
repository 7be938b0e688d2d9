/*
 * Decodes a packed table file held in memory, in two steps. CheckHeader comes first and gives the
 * offset of the body, and ReadBody starts there and appends rows to a Table. Both go through
 * Cursor, which throws PackedTableError when a value would pass its limit: CheckHeader turns that
 * into Truncated, and ReadBody throws it again with the row and byte.
 */
#include "config/table/PackedTableReader.h"

#include <string>
#include <string_view>

#include "config/table/PackedTableFormat.h"
#include "engine/core/Md5.h"

namespace table {

namespace {

// Reads values up to a limit: the end of the current row, or of the file.
class Cursor {
public:
    // The span is the whole file even for a row, so positions are file offsets and only end limits
    // the reads. pos must not be greater than end, or the unsigned Remaining would wrap to a huge
    // number.
    Cursor(std::span<const std::uint8_t> bytes, std::size_t pos, std::size_t end)
        : bytes_(bytes), pos_(pos), end_(end) {}

    std::size_t Pos() const { return pos_; }
    std::size_t Remaining() const { return end_ - pos_; }

    std::int32_t Int32() {
        if (Remaining() < 4) throw PackedTableError();
        // Built from unsigned bytes, so the result does not depend on the machine's byte order: 04
        // 00 01 00 gives 0x00010004, and FF FF FF FF gives -1.
        std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) | static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8 |
                          static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16 |
                          static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24;
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    // A length read from the file: negative or longer than what is left is an overrun.
    std::size_t Length() {
        std::int32_t n = Int32();
        if (n < 0 || static_cast<std::size_t>(n) > Remaining()) throw PackedTableError();
        return static_cast<std::size_t>(n);
    }

    std::string String() {
        std::size_t n = Length();
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }

    // Does no check of its own; pass it a count that Length has returned.
    void Skip(std::size_t n) { pos_ += n; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    std::size_t end_;
};

void ReadLanguageRow(Cursor& row, languageDefine& out) {
    // Fewer than four bytes can't hold a tag, so such a rest is ignored.
    while (row.Remaining() >= 4) {
        std::int32_t tag = row.Int32();
        std::int32_t type = tag >> 16;
        std::int32_t index = tag & 0xFFFF;
        // Only the tag has been consumed, so whatever follows it is read as the next tag.
        if (type != packed::kString) continue;
        if (std::string* field = out.FieldAt(index)) *field = row.String();
    }
}

void ReadLevelRow(Cursor& row, LevelDataDefine& out) {
    while (row.Remaining() >= 4) {
        // The whole tag is matched, type and index together: Level_step is (1 << 16) | 4 = 65540,
        // and index 4 with another type goes to default.
        switch (row.Int32()) {
            case packed::Tag(packed::kInt32, packed::kLevelList):
                out.List = row.Int32();
                break;
            case packed::Tag(packed::kInt32, packed::kLevelID):
                out.ID = row.Int32();
                break;
            case packed::Tag(packed::kString, packed::kLevelSuccessCondition):
                out.Success_condition = row.String();
                break;
            case packed::Tag(packed::kInt32, packed::kLevelMap):
                out.Level_map = row.Int32();
                break;
            case packed::Tag(packed::kInt32, packed::kLevelStep):
                out.Level_step = row.Int32();
                break;
            default:
                break;  // an unknown tag stands alone: the next four bytes are the next tag
        }
    }
}

}  // namespace

HeaderCheck PackedTableReader::CheckHeader(std::span<const std::uint8_t> bytes, std::size_t* bodyOffset) {
    Cursor cursor(bytes, 0, bytes.size());
    try {
        if (cursor.String() != packed::kTagText) return HeaderCheck::BadTag;
        if (cursor.Int32() != packed::kVersion) return HeaderCheck::BadVersion;
        if (cursor.String() != Table::GetBuildID()) return HeaderCheck::BadBuildId;
        std::string check = cursor.String();
        // Hashes everything after the check string, which is why the cursor must already be past
        // it. With the 2-byte tag text and two 32-character strings, the body starts at 6 + 4 + 36
        // + 36 = 82.
        if (eng::Md5Hex(bytes.subspan(cursor.Pos())) != check) return HeaderCheck::BadDataCheck;
    } catch (const PackedTableError&) {
        return HeaderCheck::Truncated;
    }
    if (bodyOffset) *bodyOffset = cursor.Pos();
    return HeaderCheck::Ok;
}

// The offset must not exceed the file size; CheckHeader supplies a fitting one. On a throw, rows
// already appended stay in the table.
void PackedTableReader::ReadBody(std::span<const std::uint8_t> bytes, std::size_t offset, Table& table) {
    Cursor file(bytes, offset, bytes.size());
    while (file.Remaining() >= 4) {
        const std::size_t start = file.Pos();
        std::int32_t tag = file.Int32();
        if (tag != packed::kLanguageRowTag && tag != packed::kLevelRowTag) continue;
        const bool language = tag == packed::kLanguageRowTag;
        // Taken before emplace_back, so it is the zero-based number of the row about to be read.
        const std::size_t index = language ? table.language.size() : table.LevelData.size();
        try {
            std::size_t length = file.Length();
            Cursor row(bytes, file.Pos(), file.Pos() + length);
            if (language) {
                ReadLanguageRow(row, table.language.emplace_back());
            } else {
                ReadLevelRow(row, table.LevelData.emplace_back());
            }
            // Moves by the stored length, not by what the row reader used, so ignored bytes inside
            // a row can't shift the next one.
            file.Skip(length);
        } catch (const PackedTableError&) {
            throw PackedTableError(std::string(language ? "language" : "level") + " row " + std::to_string(index) +
                                   " at byte " + std::to_string(start));
        }
    }
}

}  // namespace table
