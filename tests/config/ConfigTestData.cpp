/*
 * Supplies config tests with table data, either parsed from the shipped files or with chosen texts
 * laid over them.
 */
#include "ConfigTestData.h"

#include <stdexcept>

namespace configtest {

nlohmann::json AssetTable(const std::string& fileName) {
    auto text = TabrelConfigData::DefaultSource()(TabrelConfigData::kTableFolder + fileName);
    if (!text) throw std::runtime_error("no asset table " + fileName);
    return nlohmann::json::parse(*text);
}

TabrelConfigData::TextSource OverlaySource(std::map<std::string, std::string> textByFile) {
    return [overrides = std::move(textByFile),
            assets = TabrelConfigData::DefaultSource()](const std::string& path) -> std::optional<std::string> {
        std::string folder = TabrelConfigData::kTableFolder;
        // Matches only paths that begin with the table folder; the rest of the path is the
        // override key, such as "lb_itemconfig".
        if (path.rfind(folder, 0) == 0) {
            auto it = overrides.find(path.substr(folder.size()));
            if (it != overrides.end()) return it->second;
        }
        return assets(path);
    };
}

}  // namespace configtest
