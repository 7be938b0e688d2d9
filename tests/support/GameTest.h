#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/TabrelConfigController.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace testsupport {

// The authored table texts, each passed through `edit` with its file name ("lb_skinpackconfig"): the edit
// answers the text to serve (`authored` as it is, changed, or replaced; nullopt when there is none).
using TableEdit =
    std::function<std::optional<std::string>(const std::string& file, std::optional<std::string> authored)>;
TabrelConfigController::TextSource EditedTables(TableEdit edit);

// The game's tables come from `source` from now on, loaded now unless the set called `name` was loaded
// before in this test program (the game's controllers of later scenes hold them). A table that does not load
// fails the test and throws.
void UseTables(const std::string& name, const TabrelConfigController::TextSource& source);
// The shipped tables, as the game reads them.
void UseAuthoredTables();

// What every game test stands on: the start-up's links between the game's folders (Boot), a preference file
// in a temporary folder as the current store, the log recorded (messages and up) and no country lookup. The
// store, the log sink and the lookup host before the test are back when it ends.
class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    eng::PrefStore& store() { return eng::PrefStore::Current(); }
    std::filesystem::path StoreFile() const { return dir / "prefs.db"; }
    // The store closed and opened again from its file, as the next run of the game finds it.
    void ReopenStore();

    bool Logged(std::string_view part, eng::LogLevel atLeast = eng::LogLevel::Message) const;
    int CountLogged(std::string_view part) const;

    TempDir dir;
    std::vector<std::pair<eng::LogLevel, std::string>> logs;

private:
    std::unique_ptr<eng::PrefStore> previousStore_;
    eng::Log::Sink previousSink_;
    std::string previousLookupHost_;
};

}  // namespace testsupport
