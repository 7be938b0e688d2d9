/*
 * Loads the full set of configuration tables from the selected text source, links it and shares it
 * with the controller. The state is process-wide, and sets loaded under a non-empty key stay
 * cached, so switching back to a source needs no second read. A set is stored only after linking,
 * so a load that throws never leaves a half-linked set behind.
 */
#include "config/TabrelConfigController.h"

#include <map>

#include "config/ShopTables.h"
#include "config/cfg/Tables.h"

namespace {

struct TableSourceState {
    std::string key = TabrelConfigData::DefaultAssetsRoot().string();
    TabrelConfigData::TextSource source = TabrelConfigData::DefaultSource();
    // The current source's tables once loaded (also for an uncached source).
    std::shared_ptr<const cfg::Tables> current;
    std::map<std::string, std::shared_ptr<const cfg::Tables>> cache;
};

// Built on first use, so the default root and source are not asked for during static
// initialization.
TableSourceState& SourceState() {
    static TableSourceState state;
    return state;
}

std::shared_ptr<cfg::Tables> ReadAllTables(const TabrelConfigData::TextSource& source) {
    auto tables = std::make_shared<cfg::Tables>();
    for (std::size_t i = 0; i < cfg::Tables::kTableCount; ++i)
        tables->LoadTable(i, TabrelConfigData::ReadTable(source, std::string(cfg::Tables::FileName(i))));
    return tables;
}

void LinkTables(cfg::Tables& tables) {
    tables.Resolve();
    if (const cfg::LB_GadgetConfig* gadgets = tables.LB_GadgetConfig()) cfg::CheckGadgetIds(*gadgets);
}

void Keep(const std::shared_ptr<const cfg::Tables>& tables) {
    TableSourceState& state = SourceState();
    state.current = tables;
    // A set with an empty key is held by current alone and is dropped from here at the next
    // switch.
    if (!state.key.empty()) state.cache[state.key] = tables;
}

}  // namespace

void TabrelConfigController::UseTableSource(std::string key, TextSource source) {
    TableSourceState& state = SourceState();
    // Reusing the current non-empty key ignores the new source; an empty key always switches and
    // forces a fresh load.
    if (!key.empty() && key == state.key) return;
    state.key = std::move(key);
    state.source = std::move(source);
    // Looks up state.key because key has been moved from.
    auto it = state.cache.find(state.key);
    state.current = it == state.cache.end() ? nullptr : it->second;
}

const std::string& TabrelConfigController::TableSourceKey() { return SourceState().key; }

std::shared_ptr<const cfg::Tables> TabrelConfigController::Loaded() { return SourceState().current; }

std::shared_ptr<const cfg::Tables> TabrelConfigController::Preload() {
    if (auto loaded = Loaded()) return loaded;
    std::shared_ptr<cfg::Tables> tables = ReadAllTables(SourceState().source);
    LinkTables(*tables);
    Keep(tables);
    return tables;
}

eng::Task<void> TabrelConfigController::LoadShared() {
    // Made here, in its place among the managers, even when the tables come from the cache.
    (void)Instance();
    std::shared_ptr<const cfg::Tables> tables = Loaded();
    if (!tables) {
        std::shared_ptr<cfg::Tables> read = ReadAllTables(SourceState().source);
        co_await eng::NextFrame();
        LinkTables(*read);
        Keep(read);
        tables = read;
    } else {
        co_await eng::NextFrame();
    }
    // The controller can be absent after the awaited frame. The tables are stored by then, and
    // OnInit adopts them when a controller is initialized.
    if (TabrelConfigController* controller = InstanceNotAutoCreate()) controller->Adopt(tables);
}

void TabrelConfigController::InitData() { Adopt(Preload()); }

void TabrelConfigController::OnInit() {
    // Adopts only what is already loaded and never starts a load itself; InitData does that.
    if (auto loaded = Loaded()) Adopt(loaded);
}
