#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/table/Table.h"

// The authored sources of the packed table file, as the writer tool reads them.
//
// Language texts: JSON files, each an array of rows
//   {"ID": "Video not ready", "c_chs": "视频还没准备好", ... every other language column ...}
// The key is the English text: c_english is written from it unless the row gives its own (for a key that
// is not English). Every other column must be present and not empty, and every column must keep the key's
// "{0}" items. Members starting with "#" are notes for translators.
// Keys are unique across all files; files are read in name order.
//
// Level rows: a tab-separated file with the header "List	ID	Success_condition	Level_map
// Level_step"; blank lines and lines starting with "#" are skipped.
namespace table::source {

class SourceError : public std::runtime_error {
public:
    explicit SourceError(const std::string& message) : std::runtime_error(message) {}
};

// One file's rows; `origin` names the file in errors. Throws SourceError.
std::vector<languageDefine> ParseLanguageRows(std::string_view json, std::string_view origin);
std::vector<LevelDataDefine> ParseLevelRows(std::string_view tsv, std::string_view origin);

// Every *.json under the folder in name order, keys checked for repeats across files.
std::vector<languageDefine> ReadLanguageFolder(const std::filesystem::path& folder);
std::vector<LevelDataDefine> ReadLevelFile(const std::filesystem::path& file);

// The "{n}" items of a text in order of first appearance ("{0}", "{1:D2}" gives 0 and 1).
std::vector<int> FormatItems(std::string_view text);

}  // namespace table::source
