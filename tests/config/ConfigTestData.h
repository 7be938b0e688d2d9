#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "config/TabrelConfigData.h"

namespace configtest {

// The parsed authored table file, e.g. "lb_itemconfig".
nlohmann::json AssetTable(const std::string& fileName);

// Serves the given table texts by file name and everything else from assets/.
TabrelConfigData::TextSource OverlaySource(std::map<std::string, std::string> textByFile);

}  // namespace configtest
