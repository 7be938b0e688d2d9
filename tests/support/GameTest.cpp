/*
 * Gives game tests their own preference store, log record and table source in place of the
 * process-wide ones. The fixture's constructor swaps these in and keeps the previous ones, which
 * its destructor hands back. Tables are set apart from the fixture, by name, and stay in use after
 * the test.
 */
#include "support/GameTest.h"

#include "boot/Boot.h"
#include "config/TableErrors.h"
#include "player/GlobalDataManager.h"

namespace testsupport {

TabrelConfigController::TextSource EditedTables(TableEdit edit) {
    auto authored = TabrelConfigController::DefaultSource();
    return [authored, edit = std::move(edit)](const std::string& path) -> std::optional<std::string> {
        // The edit sees only what follows the last slash; without a slash, npos + 1 wraps to 0 and
        // the whole path is passed.
        return edit(path.substr(path.rfind('/') + 1), authored(path));
    };
}

void UseTables(const std::string& name, const TabrelConfigController::TextSource& source) {
    TabrelConfigController::UseTableSource(name, source);
    try {
        TabrelConfigController::Preload();
    } catch (const cfg::TableFormatError& e) {
        ADD_FAILURE() << "fixture tables: " << e.Detail();
        throw;
    }
}

void UseAuthoredTables() {
    UseTables(TabrelConfigController::DefaultAssetsRoot().string(), TabrelConfigController::DefaultSource());
}

GameTest::GameTest() {
    Boot::InstallLinks();
    // No country lookup unless a test points it at its stand-in: the built-in host is off this machine.
    previousLookupHost_ = GlobalDataManager::countryLookupHost;
    GlobalDataManager::countryLookupHost.clear();
    previousStore_ = eng::PrefStore::SetCurrent(eng::PrefStore::Open(StoreFile()));
    previousSink_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view m) {
        if (level >= eng::LogLevel::Message) logs.emplace_back(level, std::string(m));
    });
}

GameTest::~GameTest() {
    // The sink's lambda holds this object and writes to logs, so it has to be gone before the
    // members are destroyed.
    eng::Log::SetSink(std::move(previousSink_));
    eng::PrefStore::SetCurrent(std::move(previousStore_));
    GlobalDataManager::countryLookupHost = previousLookupHost_;
}

void GameTest::ReopenStore() {
    // Clearing the current store first drops the old one, so the file is closed before Open reads
    // it again.
    eng::PrefStore::SetCurrent(nullptr);
    eng::PrefStore::SetCurrent(eng::PrefStore::Open(StoreFile()));
}

bool GameTest::Logged(std::string_view part, eng::LogLevel atLeast) const {
    for (const auto& [level, text] : logs)
        if (level >= atLeast && text.find(part) != std::string::npos) return true;
    return false;
}

int GameTest::CountLogged(std::string_view part) const {
    int n = 0;
    // A line counts once, however often it contains the part.
    for (const auto& [level, text] : logs) n += text.find(part) != std::string::npos;
    return n;
}

}  // namespace testsupport
