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

// Loads the generated configuration tables at start-up and serves them, read-only, for the rest of the run.
// Main thread only. The getters (one per table, from TabrelConfigGetters) are null until InitData succeeds.
class TabrelConfigController : public TabrelConfigGetters {
public:
    static constexpr const char* kName = "TabrelConfigController";
    static constexpr const char* kTableFolder = "Config/output_json/";

    // Resource path ("Config/output_json/lb_itemconfig") to the resource's text, or none when it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string& resourcePath)>;

    static TabrelConfigController& Instance();

    // Reads <assetsRoot>/<resourcePath>.json.
    static TextSource FolderSource(std::filesystem::path assetsRoot);
    // The source tree's assets folder.
    static TextSource DefaultSource();

    TabrelConfigController();
    ~TabrelConfigController() override;

    void SetTextSource(TextSource source);

    // Loads and resolves all tables in load order and fills every field at the end, all together. Throws the
    // first failure (TableFormatError, DuplicateKeyError, TableSourceError; a file that is not JSON is a
    // TableFormatError naming it); the fields are then unchanged. The start-up's asynchronous step awaits each file and
    // calls cfg::Tables::LoadTable per table, then Resolve and Adopt, in the same order.
    void InitData();

    // The parsed JSON of one table file, read from kTableFolder + fileName through the text source.
    nlohmann::json loader(const std::string& fileName) const;

    // Takes over the tables of a complete, resolved load.
    void Adopt(cfg::Tables& tables);

    // Replaces the check-in table from JSON text; failures are logged and change nothing.
    void ResetTabrelDailyCheckInConfig(std::string_view json);
    void ResetTabrelDailyCheckInConfig(std::unique_ptr<cfg::TabrelDailyCheckInConfig> table);

private:
    TextSource source_;
};
