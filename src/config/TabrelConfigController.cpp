#include "config/TabrelConfigController.h"

#include <fstream>
#include <sstream>

#include "config/TableErrors.h"
#include "config/cfg/Tables.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetFolders.h"

TabrelConfigController& TabrelConfigController::Instance() {
    static TabrelConfigController instance;
    return instance;
}

TabrelConfigController::TextSource TabrelConfigController::FolderSource(std::filesystem::path assetsRoot) {
    return [root = std::move(assetsRoot)](const std::string& resourcePath) -> std::optional<std::string> {
        std::ifstream in(root / (resourcePath + ".json"), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

TabrelConfigController::TextSource TabrelConfigController::DefaultSource() {
    return FolderSource(PLUMORA_SOURCE_ASSETS);
}

TabrelConfigController::TabrelConfigController() : source_(DefaultSource()) {}

TabrelConfigController::~TabrelConfigController() = default;

void TabrelConfigController::SetTextSource(TextSource source) { source_ = std::move(source); }

void TabrelConfigController::InitData() {
    cfg::Tables tables;
    tables.Load([this](const std::string& fileName) { return loader(fileName); });
    Adopt(tables);
}

nlohmann::json TabrelConfigController::loader(const std::string& fileName) const {
    std::string path = std::string(kTableFolder) + fileName;
    std::optional<std::string> text = source_ ? source_(path) : std::nullopt;
    if (!text) throw cfg::TableSourceError(path);
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // The bare parser message names no file; the table error carries it to the start-up's stop line.
        cfg::TableFormatError error =
            cfg::TableFormatError::Because("not valid JSON at byte " + std::to_string(e.byte) + " (" + e.what() + ")");
        error.AddContext(path);
        throw error;
    }
}

void TabrelConfigController::Adopt(cfg::Tables& tables) { AdoptTables(tables); }

void TabrelConfigController::ResetTabrelDailyCheckInConfig(std::string_view json) {
    if (json.empty()) {
        eng::Log::Error("json错误！不执行操作");
        return;
    }
    try {
        auto table = std::make_unique<cfg::TabrelDailyCheckInConfig>(nlohmann::json::parse(json));
        tabrelDailyCheckInConfig = std::move(table);
    } catch (const cfg::TableFormatError& e) {
        eng::Log::Error("ResetTabrelDailyCheckInConfigFail:ex" + e.Detail());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("ResetTabrelDailyCheckInConfigFail:ex") + e.what());
    }
}

void TabrelConfigController::ResetTabrelDailyCheckInConfig(std::unique_ptr<cfg::TabrelDailyCheckInConfig> table) {
    if (!table) {
        eng::Log::Error("重设TabrelDailyCheckInConfig失败");
        return;
    }
    tabrelDailyCheckInConfig = std::move(table);
}
