#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace cfg {

// A table file that does not match its layout. what() is empty, except for the one-row size message; Detail()
// says where and why (file, row, key) for the developer log.
class TableFormatError : public std::runtime_error {
public:
    TableFormatError();
    explicit TableFormatError(const std::string& message);

    static TableFormatError Because(std::string reason);

    const std::string& Detail() const { return detail_; }
    // Prepends one level of location ("lb_itemconfig", "row 3", "\"reward\"").
    void AddContext(std::string_view where);

private:
    std::string detail_;
};

// A key that is already present in a map table, a list index or a map field. Never overwrites.
class DuplicateKeyError : public TableFormatError {
public:
    explicit DuplicateKeyError(const std::string& keyText);
};

// Get, the indexer or a table lookup by name on a key that is absent.
class KeyNotFoundError : public std::out_of_range {
public:
    explicit KeyNotFoundError(const std::string& keyText);
};

// The text source has no resource under the path a table file is read from.
class TableSourceError : public std::runtime_error {
public:
    explicit TableSourceError(const std::string& resourcePath);
};

}  // namespace cfg
