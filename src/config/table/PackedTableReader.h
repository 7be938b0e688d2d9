#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "config/table/Table.h"

namespace table {

// A value that runs past the end of its row or of the file. The message is "Out of struct bound"; Where()
// says which row and byte when the body reader knows it.
class PackedTableError : public std::runtime_error {
public:
    PackedTableError() : std::runtime_error("Out of struct bound") {}
    explicit PackedTableError(std::string where) : PackedTableError() { where_ = std::move(where); }

    const std::string& Where() const { return where_; }

private:
    std::string where_;
};

enum class HeaderCheck { Ok, BadTag, BadVersion, BadBuildId, BadDataCheck, Truncated };

class PackedTableReader {
public:
    // Checks tag text, version, build id and the data check, stopping at the first failure; a header
    // that ends early (or has a negative length) is Truncated. On Ok, *bodyOffset is the first body byte.
    static HeaderCheck CheckHeader(std::span<const std::uint8_t> bytes, std::size_t* bodyOffset);

    // Appends the body's rows to the table. Throws PackedTableError on any overrun.
    static void ReadBody(std::span<const std::uint8_t> bytes, std::size_t offset, Table& table);
};

}  // namespace table
