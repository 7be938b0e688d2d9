/*
 * Maps the language row's fields to their file index and column name, and finds level rows. The
 * reader and writer reach fields by index, the JSON parser by name, and both ways end in FieldAt.
 */
#include "config/table/Table.h"

#include <array>

namespace table {

namespace {

// The position is the field's index in the packed file, so the order must stay in step with the
// cases of FieldAt.
constexpr std::array<std::string_view, languageDefine::kFieldCount> kLanguageFields{
    "ID",        "c_english", "c_chs",  "c_cht",        "c_japanese",  "c_korean", "c_portuguese",
    "c_russian", "c_spanish", "c_thai", "c_vietnamese", "c_indonesia", "c_french", "c_german",
};

}  // namespace

std::string* languageDefine::FieldAt(int index) {
    switch (index) {
        case 0:
            return &ID;
        case 1:
            return &c_english;
        case 2:
            return &c_chs;
        case 3:
            return &c_cht;
        case 4:
            return &c_japanese;
        case 5:
            return &c_korean;
        case 6:
            return &c_portuguese;
        case 7:
            return &c_russian;
        case 8:
            return &c_spanish;
        case 9:
            return &c_thai;
        case 10:
            return &c_vietnamese;
        case 11:
            return &c_indonesia;
        case 12:
            return &c_french;
        case 13:
            return &c_german;
        default:
            return nullptr;
    }
}

const std::string* languageDefine::FieldAt(int index) const {
    // The other overload only returns an address and changes nothing, and the result is const
    // again here.
    return const_cast<languageDefine*>(this)->FieldAt(index);
}

std::string* languageDefine::Column(std::string_view name) {
    // Starts at 1 so that "ID" is not found as a language column. "c_cht" matches at 3, and
    // FieldAt(3) gives that field.
    for (int i = 1; i < kFieldCount; ++i)
        if (kLanguageFields[static_cast<std::size_t>(i)] == name) return FieldAt(i);
    return nullptr;
}

const std::string* languageDefine::Column(std::string_view name) const {
    return const_cast<languageDefine*>(this)->Column(name);
}

std::string_view languageDefine::FieldName(int index) {
    // An index out of range gives an empty view, as FieldAt gives null.
    if (index < 0 || index >= kFieldCount) return {};
    return kLanguageFields[static_cast<std::size_t>(index)];
}

const LevelDataDefine* Table::FindLevel(int level) const {
    for (const LevelDataDefine& row : LevelData)
        if (row.List == level) return &row;
    return nullptr;
}

}  // namespace table
