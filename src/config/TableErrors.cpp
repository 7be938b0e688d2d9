/*
 * Builds the exceptions thrown while tables are read or looked up. A format error starts with its
 * reason, and each reader that catches it prepends its own location, so the detail runs from the
 * outermost place inward.
 */
#include "config/TableErrors.h"

namespace cfg {

TableFormatError::TableFormatError() : std::runtime_error("") {}

TableFormatError::TableFormatError(const std::string& message) : std::runtime_error(message), detail_(message) {}

TableFormatError TableFormatError::Because(std::string reason) {
    TableFormatError error;
    error.detail_ = std::move(reason);
    return error;
}

// Adding "row 3" to the detail "missing key" gives "row 3: missing key".
void TableFormatError::AddContext(std::string_view where) {
    std::string joined(where);
    if (!detail_.empty()) {
        joined += ": ";
        joined += detail_;
    }
    detail_ = std::move(joined);
}

DuplicateKeyError::DuplicateKeyError(const std::string& keyText) : TableFormatError("duplicate key " + keyText) {}

KeyNotFoundError::KeyNotFoundError(const std::string& keyText) : std::out_of_range("key not found: " + keyText) {}

TableSourceError::TableSourceError(const std::string& resourcePath)
    : std::runtime_error("table file not found: " + resourcePath) {}

}  // namespace cfg
