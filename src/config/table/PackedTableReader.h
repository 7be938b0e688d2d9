#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "config/table/Table.h"

namespace table {

// A value that runs past the end of its row or of the file. The message is "Out of struct bound".
class PackedTableError : public std::runtime_error {
public:
    PackedTableError() : std::runtime_error("Out of struct bound") {}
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
