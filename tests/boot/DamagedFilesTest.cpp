#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ExcelDataMgr.h"
#include "config/table/PackedTableReader.h"
#include "config/table/PackedTableWriter.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/TextAsset.h"
#include "player/PlayerSave_LevelManager.h"
#include "support/StartupTestSupport.h"

namespace startuptest {
namespace {

// The shipped packed file with its body cut in the middle of a row and the checksum made right again, as a
// half-written update would leave it.
std::string CutPackedFile() {
    auto shipped = eng::AssetRegistry::Main().Load<eng::TextAsset>(ExcelDataMgr::kResourcePath);
    if (!shipped) return {};
    std::string bytes(shipped->Text());
    std::size_t body = 0;
    std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (table::PackedTableReader::CheckHeader(span, &body) != table::HeaderCheck::Ok) return {};
    std::string rows = bytes.substr(body);
    return table::PackedTableWriter::WriteFile(rows.substr(0, rows.size() / 2 + 3));
}

class DamagedFilesTest : public StartupTest {
protected:
    ~DamagedFilesTest() override { RestorePacked(); }
    void OverridePacked(std::string bytes) {
        eng::AssetRegistry::Main().Register(ExcelDataMgr::kResourcePath,
                                            std::make_shared<eng::TextAsset>("Config", std::move(bytes)));
        packedOverridden_ = true;
    }
    void RestorePacked() {
        if (packedOverridden_) eng::AssetRegistry::Main().Unregister(ExcelDataMgr::kResourcePath);
        packedOverridden_ = false;
    }

private:
    bool packedOverridden_ = false;
};

// Each damaged file either runs with defaults and keeps the damaged text aside, or stops the start-up with
// a line naming the file (and for tables the row and field) and what is wrong with it.
TEST_F(DamagedFilesTest, EachDamagedFileRunsWithDefaultsOrStopsNamingTheFile) {
    const std::string savedGame = R"({"lastScore":62,"fruitDatas":[{"fruitLevel":3,"posx":)";
    struct Case {
        const char* name;
        std::function<void()> damage;
        int stopStep;                    // 0: the start-up finishes
        std::vector<std::string> named;  // in the stop line
    };
    // In this order: table overrides stay for the later launches, and the first table that fails stops.
    const std::vector<Case> cases = {
        {"record cut short", [&] { store().SetString(PlayerSave_LevelManager::kKey, savedGame); }, 0, {}},
        {"packed file cut with its checksum fixed",
         [this] { OverridePacked(CutPackedFile()); },
         7,
         {"packed table file \"Config\"", "Out of struct bound", "row"}},
        {"gadget table from before gadgets moved above the piece ids",
         [this] {
             RestorePacked();
             OverrideTable("lb_gadgetconfig",
                           R"([{"id": 1, "itemID": 1, "name": "Hammer", "language": "Hammer", )"
                           R"("templateName": "Gadget_Hammer", "templateName_ShowGadget": "ShowGadget_Hammer", )"
                           R"("require": 1}])");
         },
         8,
         {"lb_gadgetconfig", "row 0", "gadget id 1 must lie in 60000..65535"}},
        {"table cut short",
         [this] { OverrideTable("lb_skinpackconfig", R"([{"id": 1, "name": )"); },
         8,
         {"Config/output_json/lb_skinpackconfig", "not valid JSON at byte"}},
        {"table field of the wrong kind",
         [this] { OverrideTable("lb_itemconfig", R"([{"id": "not a number"}])"); },
         8,
         {"lb_itemconfig", "row 0", "\"id\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.damage();
        Build(true);
        RunStartup(600);
        EXPECT_EQ(app->FailedStep(), c.stopStep) << app->FailedReason();
        for (const std::string& part : c.named) {
            EXPECT_NE(app->FailedReason().find(part), std::string::npos) << app->FailedReason();
        }
        if (c.stopStep == 0) {
            EXPECT_TRUE(app->Finished());
        }
    }
    // The damaged record is kept aside before anything could write over it.
    EXPECT_EQ(store().GetString(std::string(PlayerSave_LevelManager::kKey) + ".corrupt"), savedGame);
}

}  // namespace
}  // namespace startuptest
