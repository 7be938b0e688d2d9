/*
 * Runs the validator over the shipped tables, which must raise no issue, and then over variants
 * with one table edited, each of which must raise an issue with the expected file, row and rule.
 * An edit is made on parsed JSON in memory and handed to the loader through an overlay source, so
 * the files on disk stay as they are. The edit helpers throw when their target row or parameter is
 * gone, so a case that no longer fits the data fails loudly. A further test ties the sound names
 * in the tables to the clips in the build folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConfigTestData.h"
#include "config/TableDataValidator.h"
#include "config/TableSounds.h"
#include "config/TabrelConfigData.h"
#include "config/table/PackSource.h"
#include "engine/platform/AssetFolders.h"

namespace {

using nlohmann::json;

// Used as the failure text, so that a failing run lists the issues that were really found.
std::string Describe(const std::vector<TableDataValidator::Issue>& issues) {
    std::string text;
    for (const auto& issue : issues) text += issue.ToString() + "\n";
    return text;
}

// The keys of the shipped language texts.
TableDataValidator::TextKeys ShippedTextKeys() {
    // The returned function outlives this scope and may be copied. Holding the set by shared
    // pointer keeps it alive and lets the copies share it.
    auto keys = std::make_shared<std::set<std::string>>();
    for (const auto& row : table::source::ReadLanguageFolder(std::filesystem::path(PLUMORA_SOURCE_ASSETS) / "Texts"))
        keys->insert(row.ID);
    return [keys](const std::string& key) { return keys->count(key) > 0; };
}

TEST(TableDataValidator, TheShippedDataKeepsEveryRule) {
    TabrelConfigData controller;
    // Validation looks at loaded data, so this has to come first; without it the result is the
    // single "loaded" issue tested further down.
    controller.InitData();
    auto issues = TableDataValidator::Validate(controller, ShippedTextKeys());
    EXPECT_TRUE(issues.empty()) << Describe(issues);
}

// The sound generator makes a clip for every sound a table names (it reads TableSounds at build time).
TEST(TableDataValidator, EverySoundATableNamesIsAGeneratedClip) {
    namespace fs = std::filesystem;
    std::string error;
    // The test works in two directions: names the loaded tables use must be in this list, and
    // clips in this list must exist as files. The first guards the list itself, since a sound it
    // misses would not be noticed by the second.
    auto refs = TableSounds::Read(fs::path(PLUMORA_SOURCE_ASSETS) / "Config/output_json", &error);
    // Read reports trouble through the string, and a list cut short would make the checks below
    // meaningless.
    ASSERT_TRUE(error.empty()) << error;
    std::set<std::string> named;
    for (const auto& ref : refs) named.insert(ref.clip);

    // The list holds what the game plays from its loaded tables.
    TabrelConfigData controller;
    controller.InitData();
    // The reference below follows this pointer, so the test must stop here if it is null.
    ASSERT_NE(controller.GetSoundConfig(), nullptr);
    const auto& general = *controller.GetSoundConfig();
    // Taking addresses works because these accessors return references; nothing is copied for the
    // loop.
    for (const std::string* clip : {&general.Merge(), &general.Drop(), &general.BgmGame(), &general.BtnClick(),
                                    &general.DropPM(), &general.KnifeFruit()})
        EXPECT_TRUE(named.count(*clip)) << *clip;
    for (const auto& row : controller.GetLB_CommonAudioConfig()->DataList())
        EXPECT_TRUE(named.count(row.FileName)) << row.FileName;
    for (const auto& row : controller.GetLB_MapPropItem()->DataList())
        for (const std::string* clip : {&row.DamageAudioName, &row.DieAudioName})
            if (!clip->empty()) {
                EXPECT_TRUE(named.count(*clip)) << *clip;
            }

    // These are build results, so the sound generator must have run before this test can pass.
    const fs::path sounds = fs::path(PLUMORA_BUILD_ASSETS) / "Sounds";
    // Names are gathered first so that one run shows the full list. The set also merges rows that
    // name the same clip in the same file and field.
    std::set<std::string> missing;
    for (const auto& ref : refs)
        if (!fs::is_regular_file(sounds / (ref.clip + ".wav")))
            missing.insert(ref.file + " " + ref.field + ": " + ref.clip);
    std::string list;
    for (const auto& m : missing) list += m + "\n";
    EXPECT_TRUE(missing.empty()) << "no clip in " << sounds.string() << " for\n" << list;
}

TEST(TableDataValidator, NothingLoadedIsOneIssue) {
    TabrelConfigData controller;
    // One issue stands for the whole missing load, not one for each table. The text keys are
    // optional and left out here.
    auto issues = TableDataValidator::Validate(controller);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].rule, "loaded");
}

// Returns the first match as a reference into the table, so assigning to it edits the table; do
// not hold it across an erase. The rows should have the key, because [] on a mutable JSON object
// adds a null member for a missing one.
json& RowWhere(json& rows, const char* key, const json& value) {
    for (auto& row : rows)
        if (row[key] == value) return row;
    throw std::runtime_error("no row with " + std::string(key) + " " + value.dump());
}

// Removes just the first match, so later rows with the same value stay. It returns at once because
// erasing invalidates the iterator.
void EraseWhere(json& rows, const char* key, const json& value) {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if ((*it)[key] == value) {
            rows.erase(it);
            return;
        }
    throw std::runtime_error("no row with " + std::string(key) + " " + value.dump());
}

// Parameters are stored as an array of [name, value] arrays, not as an object, so the name is
// element 0 of each.
void EraseParam(json& pairs, const char* key) {
    for (auto it = pairs.begin(); it != pairs.end(); ++it)
        if ((*it)[0] == key) {
            pairs.erase(it);
            return;
        }
    throw std::runtime_error(std::string("no parameter ") + key);
}

// The value is written as JSON text even when it is a number, such as "99" for an id.
void SetParam(json& pairs, const char* key, const char* value) {
    for (auto& pair : pairs)
        if (pair[0] == key) {
            pair[1] = value;
            return;
        }
    throw std::runtime_error(std::string("no parameter ") + key);
}

// One authored file with one rule broken, and where the issue must point.
struct BrokenRule {
    // Both file names are given without ".json"; the loop adds it where it compares.
    const char* file;
    std::function<void(json&)> breakIt;
    const char* rule;
    // This can differ from the edited file, because a gap may be reported at the row that needs
    // the lost one. Taking buffID 4 out of lb_bufflevelconfig, for instance, is reported at id 4
    // in lb_buffconfig.
    const char* reportedFile;
    const char* row;  // empty: the issue is about the whole table
};

TEST(TableDataValidator, EachBrokenRuleIsReportedWithFileRowAndRule) {
    // Row numbers count from 0 and describe the table after the edit: swapping the first two
    // building items puts id 1002 at row 0, and that is the row reported. Names are compared with
    // case, so BiggestPM does not stand in for BiggestPm. Several cases rely on ids in the shipped
    // data, so changing those rows may mean changing the case as well.
    const BrokenRule cases[] = {
        {"lb_commonaudioconfig", [](json& t) { EraseWhere(t, "name", "Merge"); }, "required-audio",
         "lb_commonaudioconfig", ""},
        {"lb_commonaudioconfig", [](json& t) { RowWhere(t, "name", "BiggestPm")["name"] = "BiggestPM"; },
         "required-audio", "lb_commonaudioconfig", ""},
        {"tabreldailycheckinconfig", [](json& t) { t.erase(t.size() - 1); }, "check-in-weeks",
         "tabreldailycheckinconfig", ""},
        {"lb_buildingitemconfig", [](json& t) { std::swap(t[0], t[1]); }, "building-ids", "lb_buildingitemconfig",
         "row 0 (id 1002)"},
        {"lb_buildingitemstateconfig",
         [](json& t) {
             // Two columns pick the row, which EraseWhere cannot do. Item 1003 loses its stage 2,
             // and the issue points to the item at row 2, not to the stage table.
             for (auto it = t.begin(); it != t.end(); ++it)
                 if ((*it)["BuildingItemID"] == 1003 && (*it)["StateProcess"] == 2) {
                     t.erase(it);
                     return;
                 }
         },
         "building-stages", "lb_buildingitemconfig", "row 2 (id 1003)"},
        {"tabrel_plumoraskinconfig", [](json& t) { RowWhere(t, "skinID", 2012)["isDefault"] = true; },
         "skin-slot-default", "tabrel_plumoraskinconfig", ""},
        {"tabrel_plumoraskinconfig", [](json& t) { EraseWhere(t, "skinID", 9001); }, "skin-slot-default",
         "tabrel_plumoraskinconfig", ""},
        {"lb_skinpackconfig", [](json& t) { RowWhere(t, "id", 101)["isDefault"] = false; }, "skin-pack-default",
         "lb_skinpackconfig", ""},
        {"lb_avatarsconfig", [](json& t) { RowWhere(t, "id", 2)["isDefault"] = true; }, "avatar-default",
         "lb_avatarsconfig", ""},
        {"lb_avatarsconfig", [](json& t) { RowWhere(t, "id", 101)["isFree"] = false; }, "avatar-default",
         "lb_avatarsconfig", "row 6 (id 101)"},
        {"lb_buffconfig", [](json& t) { EraseParam(RowWhere(t, "id", 3)["paramsDic"], "copterMergeNum"); },
         "buff-params", "lb_buffconfig", "row 2 (id 3)"},
        {"lb_buffconfig", [](json& t) { RowWhere(t, "id", 1)["paramsDic"][0][1] = "1,5"; }, "buff-params",
         "lb_buffconfig", "row 0 (id 1)"},
        {"lb_buffconfig", [](json& t) { RowWhere(t, "id", 2)["templateName"] = "Buff_Crossbomb"; }, "buff-params",
         "lb_buffconfig", "row 1 (id 2)"},
        {"lb_levelmodeitemconfig", [](json& t) { EraseParam(RowWhere(t, "id", 2)["paramsDic"], "ParticleName"); },
         "item-params", "lb_levelmodeitemconfig", "row 1 (id 2)"},
        {"lb_levelmodeitemconfig",
         [](json& t) {
             // The row stays but under another name, so the template the rule looks for is absent.
             // No single row is to blame, hence the empty row text.
             RowWhere(t, "templateName", "LevelModeItem_Cross_3Mul")["templateName"] = "LevelModeItem_Cross_3";
         },
         "level-mode-items", "lb_levelmodeitemconfig", ""},
        {"lb_seasonrewardconfig", [](json& t) { EraseWhere(t, "id", -1); }, "season-rows", "lb_seasonrewardconfig", ""},
        {"lb_seasonrewardconfig", [](json& t) { EraseWhere(t, "id", 2); }, "season-rows", "lb_seasonrewardconfig", ""},
        {"lb_goldspriteconfig", [](json& t) { std::swap(t[1], t[2]); }, "gold-sprite-order", "lb_goldspriteconfig",
         "row 2 (num 100)"},
        {"lb_bufflevelconfig", [](json& t) { EraseWhere(t, "buffID", 4); }, "buff-ladder", "lb_buffconfig",
         "row 3 (id 4)"},
        {"lb_bufflevelconfig", [](json& t) { std::swap(t[0], t[t.size() - 1]); }, "buff-ladder", "lb_bufflevelconfig",
         "row 0 (triggerComboNum 5)"},
        {"tabrelplumora_skin_level_relationshipconfig", [](json& t) { RowWhere(t, "level", 11)["level"] = 12; },
         "skin-level-relation", "tabrelplumora_skin_level_relationshipconfig", "row 10 (level 12)"},
        {"lb_mappropitemstateskin",
         [](json& t) {
             // Again two columns choose the row. Prop 20 is left without a skin for hp 1, and the
             // issue names the prop, which is at row 19 of its own table.
             for (auto it = t.begin(); it != t.end(); ++it)
                 if ((*it)["MapPropType"] == 20 && (*it)["hp"] == 1) {
                     t.erase(it);
                     return;
                 }
         },
         "prop-state-skin", "lb_mappropitem", "row 19 (id 20)"},
        {"lb_shop_itemconfig", [](json& t) { EraseWhere(t, "itemGain", 4); }, "gadget-item", "lb_gadgetconfig",
         "row 3 (id 60004)"},
        {"lb_itemconfig", [](json& t) { RowWhere(t, "id", 2)["spriteName"] = ""; }, "gadget-item", "lb_gadgetconfig",
         "row 1 (id 60002)"},
        {"lb_gadgetconfig", [](json& t) { t[2]["id"] = 3; }, "gadget-id", "lb_gadgetconfig", "row 2 (id 3)"},
        {"lb_gadgetconfig", [](json& t) { t[0]["id"] = 65536; }, "gadget-id", "lb_gadgetconfig", "row 0 (id 65536)"},
        {"tabreldailycheckinconfig",
         [](json& t) {
             // Pack 2 exists and 77 does not, so one bad id in a list must be enough. Index 6 is
             // the row with id 7.
             t[6]["reward"]["id_SkinPacks"] = {2, 77};
         },
         "reference", "tabreldailycheckinconfig", "row 6 (id 7)"},
        {"lb_seasonrewardconfig", [](json& t) { t[0]["reward"]["id_Item"][0]["id"] = 40; }, "reference",
         "lb_seasonrewardconfig", "row 0 (id 1)"},
        {"lb_buildingitemstateconfig", [](json& t) { t[4]["CompleteTaskList"][1] = 9999; }, "reference",
         "lb_buildingitemstateconfig", "row 4 (id 202)"},
        {"lb_skinpackconfig", [](json& t) { RowWhere(t, "id", 2)["CompanionBGM"] = "BGM_Sweets"; }, "reference",
         "lb_skinpackconfig", "row 1 (id 2)"},
        {"lb_skinpackconfig", [](json& t) { RowWhere(t, "id", 3)["skinGains"][0] = 4001; }, "reference",
         "lb_skinpackconfig", "row 2 (id 3)"},
        {"lb_skinpackconfig", [](json& t) { RowWhere(t, "id", 2)["skinGains"][0] = 9002; }, "skin-pack-slots",
         "lb_skinpackconfig", "row 1 (id 2)"},
        {"lb_skinpackconfig", [](json& t) { RowWhere(t, "id", 3)["skinGains"][1] = 3001; }, "skin-pack-slots",
         "lb_skinpackconfig", "row 2 (id 3)"},
        {"lb_gamesettingconfig", [](json& t) { t[0]["SkinTip"] = 9; }, "reference", "lb_gamesettingconfig", "row 0"},
        {"lb_shop_skincloudconfig",
         [](json& t) {
             // Two rows are edited, but the case asks only for an issue on row 2. The loop below
             // ignores other issues, so it makes no claim about row 1.
             t[1]["skinGain"] = 2;
             t[2]["skinGain"] = 104;
         },
         "reference", "lb_shop_skincloudconfig", "row 2 (id 3)"},
        {"lb_buffconfig", [](json& t) { RowWhere(t, "id", 4)["Audio_Merge"] = "Buff_AllSame_merge"; }, "reference",
         "lb_buffconfig", "row 3 (id 4)"},
        {"lb_buffmergeconfig", [](json& t) { t[0]["paramsDic"][1] = 7; }, "reference", "lb_buffmergeconfig",
         "row 0 (id 1)"},
        {"lb_pmskin_levelmodel_rel", [](json& t) { t[0]["skinID"] = 1; }, "reference", "lb_pmskin_levelmodel_rel",
         "row 0 (level 1)"},
        {"lb_pmskin_levelmodel_spinani_rel",
         [](json& t) {
             // The braces append one array, [9, "glow"], which is a key and its value in the form
             // these tables use. The row text is just "row 0", without an id.
             t[0]["buff_effects_Dic_BG"].push_back({9, "glow"});
         },
         "reference", "lb_pmskin_levelmodel_spinani_rel", "row 0"},
        {"lb_mappropitem", [](json& t) { EraseWhere(t, "MapPropType", 8); }, "reference", "lb_levelguideconfig",
         "row 5 (id 6)"},
        {"lb_buffconfig", [](json& t) { SetParam(RowWhere(t, "id", 3)["paramsDic"], "LevelModeItemid", "99"); },
         "reference", "lb_buffconfig", "row 2 (id 3)"},
        {"lb_buffsettingconfig", [](json& t) { t[0]["ComboLevel_MinComboNum"] = 3; }, "buff-ladder",
         "lb_bufflevelconfig", "row 0 (triggerComboNum 2)"},
        {"lb_gadgetsettingconfig", [](json& t) { t[0]["Gadget_PVPEquipNum"] = 5; }, "gadget-loadout",
         "lb_gadgetsettingconfig", "row 0"},
        {"lb_gadgetsettingconfig", [](json& t) { t[0]["Gadget_PVPEquipNum"] = 0; }, "gadget-loadout",
         "lb_gadgetsettingconfig", "row 0"},
        {"lb_shop_itemconfig", [](json& t) { t[0]["price"]["CurrencyType"] = 1; }, "shop-price", "lb_shop_itemconfig",
         "row 0 (id 1)"},
        {"lb_iap_staminaconfig", [](json& t) { RowWhere(t, "id", 2)["reward"]["CurrencyType"] = 0; }, "currency-shelf",
         "lb_iap_staminaconfig", "row 1 (id 2)"},
        {"lb_iap_staminaconfig", [](json& t) { RowWhere(t, "id", 4)["InGamePrice"]["CurrencyType"] = 4; },
         "currency-shelf", "lb_iap_staminaconfig", "row 3 (id 4)"},
        {"tabreldailycheckinconfig",
         [](json& t) {
             // Braces whose entries are all pairs that start with a string become a JSON object,
             // so this replaces the whole currency.
             t[2]["reward"]["Currency"] = {{"CurrencyType", 4}, {"need", 5}};
         },
         "reward-currency", "tabreldailycheckinconfig", "row 2 (id 3)"},
        {"lb_iap_otherconfig", [](json& t) { t[0]["monthCard_reward"]["currencys"][0]["CurrencyType"] = 7; },
         "reward-currency", "lb_iap_otherconfig", "row 0"},
        {"lb_vipdailyrewardconfig", [](json& t) { t[0]["DailyReward"]["CurrencyType"] = 4; }, "reward-currency",
         "lb_vipdailyrewardconfig", "row 0"},
        {"lb_gameconfigurationconfig",
         [](json& t) {
             // Two numbers in braces become the array [12, 20], not an object, because the first
             // element is not a string.
             t[0]["PVE_StarGet"].push_back({12, 20});
         },
         "piece-level", "lb_gameconfigurationconfig", "row 0"},
        {"lb_gameconfigurationconfig", [](json& t) { t[0]["PMGet_AD_HighLevelPMs"].push_back(0); }, "piece-level",
         "lb_gameconfigurationconfig", "row 0"},
        {"lb_gamesettingconfig", [](json& t) { t[0]["DarkCloud_DropPMLevel_Min"] = 4; }, "dark-cloud",
         "lb_gamesettingconfig", "row 0"},
        {"lb_gamesettingconfig", [](json& t) { t[0]["DarkCloud_PowerLimit"] = 0; }, "dark-cloud",
         "lb_gamesettingconfig", "row 0"},
        {"lb_gamesettingconfig", [](json& t) { t[0]["DarkCloud_MapPropDie_DropPMNum_Max"] = 0; }, "dark-cloud",
         "lb_gamesettingconfig", "row 0"},
        {"lb_buildingtaskconfig", [](json& t) { t[4]["TaskIntroLanguageKey"] = "Paint the roof pink"; }, "text-key",
         "lb_buildingtaskconfig", "row 4 (id 1022)"},
        {"lb_levelguideconfig", [](json& t) { t[1]["guidTxt"] = "Merge!"; }, "text-key", "lb_levelguideconfig",
         "row 1 (id 2)"},
        {"lb_iap_otherconfig", [](json& t) { t[0]["monthCard_language"] = "Monthly Card"; }, "text-key",
         "lb_iap_otherconfig", "row 0"},
    };
    // Read once for the whole loop, since no case edits the texts.
    const auto textKeys = ShippedTextKeys();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.rule + " " + c.row);
        // Each case starts from a new copy, so edits do not add up from one case to the next.
        json table = configtest::AssetTable(c.file);
        c.breakIt(table);
        TabrelConfigData controller;
        // The source must be set before InitData reads from it. Only the edited table is passed
        // in; the overlay replaces that one by name.
        controller.SetTextSource(configtest::OverlaySource({{c.file, table.dump()}}));
        // The edits have to break a rule between values, not the format. If loading itself failed,
        // the validator would never be reached.
        ASSERT_NO_THROW(controller.InitData()) << "the broken fixture must still load";

        auto issues = TableDataValidator::Validate(controller, textKeys);
        // Points into issues, so that list must not change while found is in use. Other issues are
        // allowed beside the expected one, because a single edit can break several rules.
        const TableDataValidator::Issue* found = nullptr;
        for (const auto& issue : issues)
            if (issue.rule == c.rule && issue.file == std::string(c.reportedFile) + ".json" && issue.row == c.row)
                found = &issue;
        ASSERT_NE(found, nullptr) << Describe(issues);
        // The fields matched above are for code; these checks make sure the printed line tells a
        // person the same.
        std::string text = found->ToString();
        EXPECT_NE(text.find(std::string(c.reportedFile) + ".json"), std::string::npos) << text;
        EXPECT_NE(text.find(c.rule), std::string::npos) << text;
        // The first character of row tells whether it is empty. Such an issue concerns the whole
        // table, and its text must then say "table" in place of a row.
        EXPECT_NE(text.find(*c.row ? c.row : "table"), std::string::npos) << text;
        EXPECT_FALSE(found->message.empty());
    }
}

}  // namespace
