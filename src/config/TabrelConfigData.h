#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/cfg/TabrelConfigGetters.h"

namespace cfg {
class Tables;
}

// The generated configuration tables of one load, read-only once loaded. The game reaches them through
// TabrelConfigController; tools and table tests read one of these directly. The getters (one per table,
// from TabrelConfigGetters) are null until InitData or Adopt succeeds.
class TabrelConfigData : public TabrelConfigGetters {
public:
    static constexpr const char* kTableFolder = "Config/output_json/";

    // Resource path ("Config/output_json/lb_itemconfig") to the resource's text, or none when it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    // Reads <assetsRoot>/<resourcePath>.json.
    static TextSource FolderSource(std::filesystem::path assetsRoot);
    // The source tree's assets folder.
    static TextSource DefaultSource();
    static std::filesystem::path DefaultAssetsRoot();

    // The parsed JSON of one table file, read from kTableFolder + fileName through source. Throws
    // TableSourceError for a missing file and TableFormatError (naming it) for one that is not JSON.
    static nlohmann::json ReadTable(const TextSource& source, const std::string& fileName);

    TabrelConfigData();
    ~TabrelConfigData() override;
    TabrelConfigData(const TabrelConfigData&);
    TabrelConfigData& operator=(const TabrelConfigData&);

    void SetTextSource(TextSource source);

    // Loads and resolves all tables in load order and fills every field at the end, all together. Throws the
    // first failure (TableFormatError, DuplicateKeyError, TableSourceError; a file that is not JSON is a
    // TableFormatError naming it); the fields are then unchanged.
    void InitData();

    // ReadTable through this object's text source.
    nlohmann::json loader(const std::string& fileName) const;

    // Holds the tables of a complete, resolved load (shared with whoever else holds them).
    void Adopt(const std::shared_ptr<const cfg::Tables>& tables);

    // Replaces this holder's check-in table from JSON text; failures are logged and change nothing.
    void ResetTabrelDailyCheckInConfig(std::string_view json);
    void ResetTabrelDailyCheckInConfig(std::unique_ptr<cfg::TabrelDailyCheckInConfig> table);

private:
    TextSource source_;
};
