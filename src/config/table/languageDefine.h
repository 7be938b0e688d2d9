#pragma once
#include <string>
#include <string_view>

namespace table {

// One text key of the packed table file with its text in every language (field index in brackets).
struct languageDefine {
    std::string ID;            // [0] the key: the English source text the code uses
    std::string c_english;     // [1]
    std::string c_chs;         // [2]
    std::string c_cht;         // [3]
    std::string c_japanese;    // [4]
    std::string c_korean;      // [5]
    std::string c_portuguese;  // [6]
    std::string c_russian;     // [7]
    std::string c_spanish;     // [8]
    std::string c_thai;        // [9]
    std::string c_vietnamese;  // [10]
    std::string c_indonesia;   // [11]
    std::string c_french;      // [12]
    std::string c_german;      // [13]

    static constexpr int kFieldCount = 14;

    // The field at a file index (0 to 13), or null.
    std::string* FieldAt(int index);
    const std::string* FieldAt(int index) const;
    // The text column of that name ("c_french"), or null; "ID" is not a column.
    const std::string* Column(std::string_view name) const;
    std::string* Column(std::string_view name);
    // The name of the field at a file index ("ID", "c_english", ...), or "".
    static std::string_view FieldName(int index);

    bool operator==(const languageDefine&) const = default;
};

}  // namespace table
