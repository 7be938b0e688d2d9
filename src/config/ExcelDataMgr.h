#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "app/Singleton.h"
#include "config/table/Table.h"
#include "engine/task/Task.h"

namespace eng {
class AssetRegistry;
}

// Loads the packed table file "Config" once at start-up: checks its header, reads its rows, hands every
// language text to the text receiver (the localization) and lets it make the device language current. A missing file or
// a failed header check costs only the texts and level rows; a body that overruns fails InitData.
class ExcelDataMgr : public Singleton<ExcelDataMgr> {
    friend class Singleton<ExcelDataMgr>;

public:
    static constexpr const char* kResourcePath = "Config";

    // Where the texts go; the localization installs it (LocalizationMgr::ReceiveTableTexts). Without one
    // the rows stay in the table only.
    struct TextReceiver {
        std::function<void(std::string_view language, std::string_view key, std::string_view text)> addText;
        // Once after the rows, also when there were none.
        std::function<void()> textsDone;
    };
    static inline TextReceiver textReceiver;

    // Instance() is the process-wide manager over the game's asset registry, made once under its lock (the
    // first read may come from a loader thread). Tests make their own over other assets.
    explicit ExcelDataMgr(eng::AssetRegistry& assets);

    // The start-up step. Completes after the texts are handed over or after a logged refusal; throws
    // table::PackedTableError ("Out of struct bound") for a body that overruns. The manager must outlive it.
    eng::Task<void> InitData();

    // Null before InitData and when the file was missing; empty after a failed header check.
    const table::Table* Config() const { return config.get(); }

    // Hands every language row to the text receiver, then tells it the texts are done.
    void ProcessLanguage();

    // The level row the player-data lookup serves: the first row whose List equals the level, or null
    // (also when there is no table).
    const table::LevelDataDefine* GetLevelInfo(int level) const;

private:
    ExcelDataMgr();

    eng::AssetRegistry* assets_;
    std::shared_ptr<table::Table> config;
};
