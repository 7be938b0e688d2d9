/*
 * Turns one packed asset into the in-memory table and feeds its language rows to the static text
 * receiver. InitData loads the asset, checks the header, reads the body into `config`, then calls
 * ProcessLanguage; the first two steps log and stop early on failure. GetLevelInfo reads the same
 * `config`, so it finds nothing until InitData has filled it.
 */
#include "config/ExcelDataMgr.h"

#include <stdexcept>

#include "app/TaggedLog.h"
#include "config/LanguageName.h"
#include "config/table/PackedTableReader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

ExcelDataMgr::ExcelDataMgr() : ExcelDataMgr(eng::AssetRegistry::Main()) {}

ExcelDataMgr::ExcelDataMgr(eng::AssetRegistry& assets) : assets_(&assets) {}

eng::Task<void> ExcelDataMgr::InitData() {
    std::shared_ptr<eng::TextAsset> asset = co_await assets_->LoadAsync<eng::TextAsset>(kResourcePath);
    if (!asset) {
        eng::Log::Warning("Failed to load Config");
        co_return;
    }
    // Made before the header check, so a refused header leaves an empty table where a missing
    // asset leaves null.
    config = std::make_shared<table::Table>();
    std::span<const std::uint8_t> bytes = asset->Bytes();
    std::size_t body = 0;
    if (table::PackedTableReader::CheckHeader(bytes, &body) != table::HeaderCheck::Ok) {
        tagged_log::Plain("combine file crack!");
        co_return;
    }
    try {
        table::PackedTableReader::ReadBody(bytes, body, *config);
    } catch (const table::PackedTableError& e) {
        // Drops the half-read table, so after the throw lookups see none rather than some of the
        // rows.
        config.reset();
        throw std::runtime_error(
            eng::Format("packed table file \"{0}\" is damaged: {1} ({2})", kResourcePath, e.what(), e.Where()));
    }
    ProcessLanguage();
}

void ExcelDataMgr::ProcessLanguage() {
    eng::Log::Warning("多语言初始化");
    if (config && textReceiver.addText) {
        for (const table::languageDefine& row : config->language)
            for (LanguageName language : kAllLanguageNames) {
                std::string_view name = ToString(language);
                // The result is dereferenced unchecked: each name in kAllLanguageNames must be a
                // column of the row.
                textReceiver.addText(name, row.ID, *row.Column(name));
            }
    }
    if (textReceiver.textsDone) textReceiver.textsDone();
}

const table::LevelDataDefine* ExcelDataMgr::GetLevelInfo(int level) const {
    return config ? config->FindLevel(level) : nullptr;
}
