/*
 * Reads JSON table files through a replaceable text source and hands a complete set of tables to
 * the holder's fields. InitData runs the load: file requests go through loader to ReadTable, which
 * builds the resource path, asks the source for the text and parses it, and only a finished load
 * reaches Adopt. The check-in table can also be swapped on its own, and there the caught failures
 * are logged instead of thrown.
 */
#include "config/TabrelConfigData.h"

#include <fstream>
#include <sstream>

#include "app/JsonHelper.h"
#include "config/TableErrors.h"
#include "config/cfg/Tables.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFolders.h"

// The returned function owns its root. With root "assets", the path
// "Config/output_json/lb_itemconfig" opens assets/Config/output_json/lb_itemconfig.json.
TabrelConfigData::TextSource TabrelConfigData::FolderSource(std::filesystem::path assetsRoot) {
    return [root = std::move(assetsRoot)](const std::string& resourcePath) -> std::optional<std::string> {
        std::ifstream in(root / (resourcePath + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // An empty file comes out as an empty string, not as none, so ReadTable can tell it from a
        // missing one.
        text << in.rdbuf();
        return text.str();
    };
}

std::filesystem::path TabrelConfigData::DefaultAssetsRoot() { return PLUMORA_SOURCE_ASSETS; }

TabrelConfigData::TextSource TabrelConfigData::DefaultSource() { return FolderSource(DefaultAssetsRoot()); }

TabrelConfigData::TabrelConfigData() : source_(DefaultSource()) {}

TabrelConfigData::~TabrelConfigData() = default;
TabrelConfigData::TabrelConfigData(const TabrelConfigData&) = default;
TabrelConfigData& TabrelConfigData::operator=(const TabrelConfigData&) = default;

// Reads nothing by itself; the new source counts from the next InitData or loader call.
void TabrelConfigData::SetTextSource(TextSource source) { source_ = std::move(source); }

void TabrelConfigData::InitData() {
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load([this](const std::string& fileName) { return loader(fileName); });
    // Load filled a separate object, so if it throws, this line is not reached and the fields keep
    // their old tables.
    Adopt(tables);
}

nlohmann::json TabrelConfigData::ReadTable(const TextSource& source, const std::string& fileName) {
    std::string path = std::string(kTableFolder) + fileName;
    // An unset source is treated like a missing file.
    std::optional<std::string> text = source ? source(path) : std::nullopt;
    if (!text) throw cfg::TableSourceError(path);
    try {
        if (std::optional<nlohmann::json> tree = JsonHelper::ToObject<nlohmann::json>(*text)) return std::move(*tree);
        cfg::TableFormatError error = cfg::TableFormatError::Because("an empty file, not JSON");
        error.AddContext(path);
        throw error;
    } catch (const nlohmann::json::parse_error& e) {
        // The bare parser message names no file; the table error carries it to the start-up's stop line.
        cfg::TableFormatError error =
            cfg::TableFormatError::Because("not valid JSON at byte " + std::to_string(e.byte) + " (" + e.what() + ")");
        error.AddContext(path);
        throw error;
    }
}

nlohmann::json TabrelConfigData::loader(const std::string& fileName) const { return ReadTable(source_, fileName); }

void TabrelConfigData::Adopt(const std::shared_ptr<const cfg::Tables>& tables) { AdoptTables(tables); }

void TabrelConfigData::ResetTabrelDailyCheckInConfig(std::string_view json) {
    if (json.empty()) {
        eng::Log::Error("json错误！不执行操作");
        return;
    }
    try {
        // The new table is built in full before the assignment below, so an exception from parsing
        // or building leaves the old one in place.
        auto table = std::make_unique<cfg::TabrelDailyCheckInConfig>(*JsonHelper::ToObject<nlohmann::json>(json));
        tabrelDailyCheckInConfig = std::move(table);
    } catch (const cfg::TableFormatError& e) {
        eng::Log::Error("ResetTabrelDailyCheckInConfigFail:ex" + e.Detail());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("ResetTabrelDailyCheckInConfigFail:ex") + e.what());
    }
}

void TabrelConfigData::ResetTabrelDailyCheckInConfig(std::unique_ptr<cfg::TabrelDailyCheckInConfig> table) {
    if (!table) {
        eng::Log::Error("重设TabrelDailyCheckInConfig失败");
        return;
    }
    tabrelDailyCheckInConfig = std::move(table);
}
