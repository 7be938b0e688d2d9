#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/table/PackedTableFormat.h"
#include "config/table/Table.h"

namespace table {

// Little-endian byte builder of the packed layout.
class PackedBytes {
public:
    PackedBytes& Int32(std::int32_t value);
    // Length, then the bytes as they are.
    PackedBytes& String(std::string_view text);
    PackedBytes& Raw(std::string_view bytes);
    PackedBytes& IntField(std::int32_t index, std::int32_t value);
    PackedBytes& StringField(std::int32_t index, std::string_view text);
    // Row tag, length, then the row's own bytes.
    PackedBytes& Row(std::int32_t rowTag, std::string_view rowBytes);

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// What the header says; the defaults make a valid file.
struct PackedHeader {
    std::string tag{packed::kTagText};
    std::int32_t version = packed::kVersion;
    std::string buildId{Table::GetBuildID()};
    // None: the MD5 of the body, as the reader checks it.
    std::optional<std::string> dataCheck;
};

class PackedTableWriter {
public:
    // Every row with every field, language rows first, each list in order.
    static std::string WriteBody(const Table& table);
    static std::string WriteFile(std::string_view body, const PackedHeader& header = {});
    static std::string Write(const Table& table) { return WriteFile(WriteBody(table)); }
};

}  // namespace table
