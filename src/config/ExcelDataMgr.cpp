#include "config/ExcelDataMgr.h"

#include "config/table/PackedTableReader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "config/LanguageName.h"
#include "app/TaggedLog.h"

ExcelDataMgr* ExcelDataMgr::Instance() {
    static ExcelDataMgr instance(eng::AssetRegistry::Main());
    return &instance;
}

ExcelDataMgr::ExcelDataMgr(eng::AssetRegistry& assets) : assets_(&assets) {}

eng::Task<void> ExcelDataMgr::InitData() {
    std::shared_ptr<eng::TextAsset> asset = co_await assets_->LoadAsync<eng::TextAsset>(kResourcePath);
    if (!asset) {
        eng::Log::Warning("Failed to load Config");
        co_return;
    }
    config = std::make_shared<table::Table>();
    std::span<const std::uint8_t> bytes = asset->Bytes();
    std::size_t body = 0;
    if (table::PackedTableReader::CheckHeader(bytes, &body) != table::HeaderCheck::Ok) {
        tagged_log::Plain("combine file crack!");
        co_return;
    }
    table::PackedTableReader::ReadBody(bytes, body, *config);
    ProcessLanguage();
}

void ExcelDataMgr::ProcessLanguage() {
    eng::Log::Warning("多语言初始化");
    if (config && textReceiver.addText) {
        for (const table::languageDefine& row : config->language)
            for (LanguageName language : kAllLanguageNames) {
                std::string_view name = ToString(language);
                textReceiver.addText(name, row.ID, *row.Column(name));
            }
    }
    if (textReceiver.textsDone) textReceiver.textsDone();
}

const table::LevelDataDefine* ExcelDataMgr::GetLevelInfo(int level) const {
    return config ? config->FindLevel(level) : nullptr;
}
