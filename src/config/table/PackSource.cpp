/*
 * Turns the authored language JSON and level TSV into rows for the packed table, and stops at the
 * first mistake with a SourceError that says where it is. The Read functions load files and pass
 * the text to the Parse functions, which work on text alone and get the file's name only for
 * messages. Language keys are checked for repeats twice: within a file while parsing, and across
 * files while the folder's rows are joined. Rows keep their source order.
 */
#include "config/table/PackSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"
#include "config/LanguageName.h"

namespace table::source {

namespace {

// Opened as binary, so line ends arrive unchanged; ParseLevelRows strips the '\r' itself.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError(file.string() + ": cannot be read");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Never returns, so callers may use the value they have just checked without an else branch.
[[noreturn]] void Fail(std::string_view origin, const std::string& what) {
    throw SourceError(std::string(origin) + ": " + what);
}

// Empty cells are kept: "a\t\tb" gives "a", "" and "b", and an empty line gives one empty cell.
// The views point into the caller's line and are valid only while it is unchanged.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

int ParseInt(std::string_view cell, std::string_view origin, int lineNumber, std::string_view column) {
    int value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it can't use, so the end must be compared too: "12x"
    // stops at 'x' and fails. "2147483648" fails as out of range, and a leading '+' or space is
    // refused, while "-5" is accepted.
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size())
        Fail(origin, "line " + std::to_string(lineNumber) + ": " + std::string(column) + " \"" + std::string(cell) +
                         "\" is not a 32-bit integer");
    return value;
}

}  // namespace

std::vector<int> FormatItems(std::string_view text) {
    std::vector<int> items;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // Stepping over both braces keeps the second one from opening an item: "{{0}}" gives no
        // items.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;  // "{{" is a literal brace
            continue;
        }
        std::size_t j = i + 1;
        int index = 0;
        bool digits = false;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            index = index * 10 + (text[j] - '0');
            digits = true;
            ++j;
        }
        // An item counts only when its digits are followed by '}', ':' or ',', so "{x}" and an
        // unclosed "{0" are ignored. A repeated number is listed once: "{0} {1:D2} {0}" gives 0
        // and 1.
        if (digits && j < text.size() && (text[j] == '}' || text[j] == ':' || text[j] == ',') &&
            std::find(items.begin(), items.end(), index) == items.end())
            items.push_back(index);
    }
    return items;
}

std::vector<languageDefine> ParseLanguageRows(std::string_view json, std::string_view origin) {
    std::optional<nlohmann::json> parsed = JsonHelper::ToTree<nlohmann::json>(json);
    if (!parsed) Fail(origin, "is not valid JSON");
    const nlohmann::json& root = *parsed;
    if (!root.is_array()) Fail(origin, "must be an array of text rows");
    std::vector<languageDefine> rows;
    std::set<std::string, std::less<>> seen;
    for (std::size_t n = 0; n < root.size(); ++n) {
        const nlohmann::json& item = root[n];
        std::string where = "row " + std::to_string(n + 1);
        if (!item.is_object()) Fail(origin, where + " is not an object");
        auto id = item.find("ID");
        // The type test must come before get_ref, which throws on a value that is not a string.
        if (id == item.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
            Fail(origin, where + " has no ID text");
        languageDefine row;
        row.ID = id->get<std::string>();
        // Set before the members are read, so a c_english given in the row replaces it.
        row.c_english = row.ID;
        where += " (\"" + row.ID + "\")";
        // The set is new for each call, so only repeats within this file are found here;
        // ReadLanguageFolder finds the others.
        if (!seen.insert(row.ID).second) Fail(origin, where + " repeats a key of this file");
        std::vector<int> keyItems = FormatItems(row.ID);
        // Sorted because a translation may reorder its items: key "{0} of {1}" and text "{1} /
        // {0}" both become 0, 1. How often an item occurs is not compared, since FormatItems lists
        // it once.
        std::sort(keyItems.begin(), keyItems.end());
        for (const auto& [member, value] : item.items()) {
            // ID has to be skipped here, because Column does not accept it and the row would fail
            // as having an unknown column.
            if (member == "ID" || member.starts_with("#")) continue;
            std::string* column = row.Column(member);
            if (!column) Fail(origin, where + ": \"" + member + "\" is not a language column");
            if (!value.is_string()) Fail(origin, where + ": " + member + " is not a text");
            *column = value.get<std::string>();
        }
        for (LanguageName language : kAllLanguageNames) {
            std::string_view name = ToString(language);
            // Relies on ToString giving a column name for every listed language, since Column
            // returns null for other names.
            const std::string& text = *row.Column(name);
            if (text.empty()) Fail(origin, where + ": " + std::string(name) + " is missing or empty");
            std::vector<int> items = FormatItems(text);
            std::sort(items.begin(), items.end());
            if (items != keyItems)
                Fail(origin, where + ": " + std::string(name) + " does not keep the key's {n} items");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<LevelDataDefine> ParseLevelRows(std::string_view tsv, std::string_view origin) {
    static constexpr std::string_view kHeader = "List\tID\tSuccess_condition\tLevel_map\tLevel_step";
    std::vector<LevelDataDefine> rows;
    std::istringstream in{std::string(tsv)};
    std::string line;
    int lineNumber = 0;
    bool header = false;
    while (std::getline(in, line)) {
        // Counted before blank and '#' lines are skipped, so messages give the line's real
        // position in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with('#')) continue;
        // The first line that is neither blank nor a note must be the header. A file with nothing
        // after it gives no rows and no error.
        if (!header) {
            if (line != kHeader)
                Fail(origin, "line " + std::to_string(lineNumber) + ": the header must be \"" + std::string(kHeader) +
                                 "\" (tab-separated)");
            header = true;
            continue;
        }
        std::vector<std::string_view> cells = SplitTabs(line);
        // A trailing tab adds an empty cell, so a row with one tab too many has 6 cells and is
        // refused.
        if (cells.size() != 5)
            Fail(origin, "line " + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                             " cells where 5 are needed");
        LevelDataDefine row;
        row.List = ParseInt(cells[0], origin, lineNumber, "List");
        row.ID = ParseInt(cells[1], origin, lineNumber, "ID");
        row.Success_condition = std::string(cells[2]);
        row.Level_map = ParseInt(cells[3], origin, lineNumber, "Level_map");
        row.Level_step = ParseInt(cells[4], origin, lineNumber, "Level_step");
        // A repeated List value is not refused here; Table::FindLevel then returns the earlier
        // row.
        rows.push_back(std::move(row));
    }
    if (!header) Fail(origin, "has no header line");
    return rows;
}

std::vector<languageDefine> ReadLanguageFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Subfolders are not entered. If the folder can't be opened, the loop runs zero times and ec
    // holds the reason, which is checked right after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) throw SourceError(folder.string() + ": " + ec.message());
    // Directory order is unspecified; sorting makes the row order, and which file a repeated key
    // is blamed on, the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<languageDefine> all;
    std::map<std::string, std::string, std::less<>> owner;
    for (const auto& file : files) {
        std::string origin = file.filename().string();
        for (languageDefine& row : ParseLanguageRows(ReadWhole(file), origin)) {
            // The key is copied into the map before the row is moved away below. The stored file
            // name lets the message name the first file with that key.
            auto [it, added] = owner.emplace(row.ID, origin);
            if (!added) Fail(origin, "key \"" + row.ID + "\" is already in " + it->second);
            all.push_back(std::move(row));
        }
    }
    return all;
}

std::vector<LevelDataDefine> ReadLevelFile(const std::filesystem::path& file) {
    return ParseLevelRows(ReadWhole(file), file.filename().string());
}

}  // namespace table::source
