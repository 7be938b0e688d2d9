/*
 * Builds the packed file that PackedTableReader reads. WriteBody encodes each row's fields into a
 * buffer of their own, because the row's length stands before them, and WriteFile puts the header
 * in front of the finished body, whose MD5 it needs. Tags and field indexes must match those the
 * reader looks for.
 */
#include "config/table/PackedTableWriter.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Md5.h"

namespace table {

namespace {

std::int32_t CheckedLength(std::size_t n) {
    // The reader takes a negative length as an overrun, so anything above 2147483647 is refused
    // instead of wrapping.
    if (n > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("packed table: a value is too long for a 32-bit length");
    return static_cast<std::int32_t>(n);
}

}  // namespace

PackedBytes& PackedBytes::Int32(std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    // Lowest byte first, the order Cursor::Int32 expects: 65540 (0x00010004) becomes 04 00 01 00.
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((v >> shift) & 0xFF));
    return *this;
}

PackedBytes& PackedBytes::String(std::string_view text) {
    Int32(CheckedLength(text.size()));
    bytes_.append(text);
    return *this;
}

PackedBytes& PackedBytes::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

PackedBytes& PackedBytes::IntField(std::int32_t index, std::int32_t value) {
    return Int32(packed::Tag(packed::kInt32, index)).Int32(value);
}

PackedBytes& PackedBytes::StringField(std::int32_t index, std::string_view text) {
    return Int32(packed::Tag(packed::kString, index)).String(text);
}

PackedBytes& PackedBytes::Row(std::int32_t rowTag, std::string_view rowBytes) {
    Int32(rowTag).Int32(CheckedLength(rowBytes.size()));
    bytes_.append(rowBytes);
    return *this;
}

std::string PackedTableWriter::WriteBody(const Table& table) {
    PackedBytes body;
    for (const languageDefine& row : table.language) {
        PackedBytes fields;
        // The loop index is also the field index in the file. An empty text is still written, as a
        // tag and a zero length, 8 bytes.
        for (int i = 0; i < languageDefine::kFieldCount; ++i) fields.StringField(i, *row.FieldAt(i));
        body.Row(packed::kLanguageRowTag, fields.Bytes());
    }
    for (const LevelDataDefine& row : table.LevelData) {
        PackedBytes fields;
        // Four integers of 8 bytes and a string of 8 + N make 40 + N bytes; Row adds 8 more for
        // its tag and length.
        fields.IntField(packed::kLevelList, row.List)
            .IntField(packed::kLevelID, row.ID)
            .StringField(packed::kLevelSuccessCondition, row.Success_condition)
            .IntField(packed::kLevelMap, row.Level_map)
            .IntField(packed::kLevelStep, row.Level_step);
        body.Row(packed::kLevelRowTag, fields.Bytes());
    }
    return body.Bytes();
}

std::string PackedTableWriter::WriteFile(std::string_view body, const PackedHeader& header) {
    PackedBytes file;
    file.String(header.tag).Int32(header.version).String(header.buildId);
    // A given check is written as it is, even if it does not match the body.
    file.String(header.dataCheck ? *header.dataCheck : eng::Md5Hex(body));
    file.Raw(body);
    return file.Bytes();
}

}  // namespace table
