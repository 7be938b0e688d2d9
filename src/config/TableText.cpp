#include "config/TableText.h"

#include <charconv>

namespace cfg {

void AppendText(std::string& out, std::int32_t value) { out += std::to_string(value); }

void AppendText(std::string& out, float value) {
    // Shortest text that reads back as the same float, with an upper-case exponent ("1E-05").
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (char* c = buffer; c != result.ptr; ++c) {
        if (*c == 'e') *c = 'E';
    }
    out.append(buffer, result.ptr);
}

void AppendText(std::string& out, bool value) { out += value ? "True" : "False"; }

void AppendText(std::string& out, const std::string& value) { out += value; }

}  // namespace cfg
