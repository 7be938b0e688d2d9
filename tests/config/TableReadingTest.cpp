/*
 * Checks how single records are read from JSON and printed as text, one level below the tables.
 * Most of it starts from a valid row, changes one member and expects either a value or a
 * TableFormatError whose Detail() names the place. The readers convert nothing between kinds: text
 * is not a number and a number is not a boolean. The text form is used both as a subject of its
 * own and as a quick way to compare a whole record.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ConfigTestData.h"
#include "config/TableErrors.h"
#include "config/cfg/Records.h"

namespace {

using nlohmann::json;

json SkinRow() {
    return json::parse(R"({"skinID": 1, "skinType": 0, "SkinType_Shop": 0, "Skin_LoadMethod": 0, "name": "cherry",
        "language": "Cherry", "isFree": true, "isDefault": true, "isBlocked": false, "isReadPoint": false})");
}

json BuffSettingRow() { return json::parse(R"({"ComboresetTime_Level": 1.5, "ComboLevel_MinComboNum": 2})"); }

// One member replaced (or removed, for a null optional) in an otherwise valid row.
json With(json row, const std::string& key, const std::optional<json>& value) {
    if (value)
        row[key] = *value;
    else
        row.erase(key);
    return row;
}

// A case pairs a way to build a row with a way to read it. The reader returns text so that
// integers, enums, booleans and whole records fit in one table.
struct KindCase {
    const char* what;
    std::function<json()> row;
    std::function<std::string(const json&)> read;
    std::optional<std::string> expected;  // none: the read must fail
};

constexpr std::nullopt_t kFails = std::nullopt;

// The whole record is constructed even though one field is returned, so this reader also serves
// the cases where "isFree", "name" or "isBlocked" is the bad member.
std::string SkinIdOf(const json& j) { return std::to_string(cfg::SkinData(j).SkinID); }
std::string MinComboOf(const json& j) { return std::to_string(cfg::BuffSetting(j).ComboLevelMinComboNum); }

TEST(TableReading, EveryValueKindIsTestedBeforeItIsConverted) {
    // The optional separates two cases: nullptr becomes a JSON null stored under the key, while
    // std::nullopt removes the key. Both must fail, but by different routes.
    auto skin = [](const char* key, std::optional<json> v) { return [=] { return With(SkinRow(), key, v); }; };
    auto setting = [](const char* key, std::optional<json> v) {
        return [=] { return With(BuffSettingRow(), key, v); };
    };
    auto skinType = [](const json& j) { return std::to_string(static_cast<int>(cfg::SkinData(j).SkinType)); };
    auto isFree = [](const json& j) { return std::string(cfg::SkinData(j).IsFree ? "true" : "false"); };
    auto reset = [](const json& j) { return cfg::BuffSetting(j).ToString(); };

    // Integers are truncated before the 32-bit range is tested: 2147483647.9 becomes 2147483647
    // and passes, while 2147483648 fails. Enums follow the same number rules but are not checked
    // against their declared members, so 99 is kept. A float must fit its own range, and 1e39 is
    // above the maximum of about 3.4e38.
    const KindCase cases[] = {
        {"int from a number", skin("skinID", 5), SkinIdOf, "5"},
        {"int from the text \"5\"", skin("skinID", "5"), SkinIdOf, kFails},
        {"int 2.7 rounds toward zero", skin("skinID", 2.7), SkinIdOf, "2"},
        {"int -2.7 rounds toward zero", skin("skinID", -2.7), SkinIdOf, "-2"},
        {"int at the top of the range", skin("skinID", 2147483647), SkinIdOf, "2147483647"},
        {"int at the bottom of the range", skin("skinID", -2147483648LL), SkinIdOf, "-2147483648"},
        {"int 2147483647.9 truncates into range", skin("skinID", 2147483647.9), SkinIdOf, "2147483647"},
        {"int above the range", skin("skinID", 2147483648LL), SkinIdOf, kFails},
        {"int below the range", skin("skinID", -2147483649LL), SkinIdOf, kFails},
        {"int as a large unsigned", skin("skinID", 18446744073709551615ULL), SkinIdOf, kFails},
        {"int as 1e10", skin("skinID", 1e10), SkinIdOf, kFails},
        {"int from a boolean", skin("skinID", true), SkinIdOf, kFails},
        {"int from null", skin("skinID", nullptr), SkinIdOf, kFails},
        {"int key absent", skin("skinID", std::nullopt), SkinIdOf, kFails},
        {"enum from its number", skin("skinType", 11), skinType, "11"},
        {"enum from an undeclared number", skin("skinType", 99), skinType, "99"},
        {"enum 2.9 rounds toward zero", skin("skinType", 2.9), skinType, "2"},
        {"enum from its member name", skin("skinType", "BG"), SkinIdOf, kFails},
        {"bool from true", skin("isFree", true), isFree, "true"},
        {"bool from 0", skin("isFree", 0), SkinIdOf, kFails},
        {"bool from 1", skin("isFree", 1), SkinIdOf, kFails},
        {"bool from the text \"true\"", skin("isFree", "true"), SkinIdOf, kFails},
        {"string from a number", skin("name", 5), SkinIdOf, kFails},
        {"string key absent, though no reader uses it", skin("isBlocked", std::nullopt), SkinIdOf, kFails},
        {"float from an integer number", setting("ComboresetTime_Level", 7), reset,
         "{ ComboresetTimeLevel:7,ComboLevelMinComboNum:2,}"},
        {"float from text", setting("ComboresetTime_Level", "1.5"), reset, kFails},
        {"float beyond the float range", setting("ComboresetTime_Level", 1e39), reset, kFails},
        {"int next to a float", setting("ComboLevel_MinComboNum", 3), MinComboOf, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row is built outside the try block, so a mistake in building it is not taken for the
        // expected read error.
        json row = c.row();
        if (c.expected) {
            EXPECT_EQ(c.read(row), *c.expected);
            continue;
        }
        try {
            c.read(row);
            ADD_FAILURE() << "read without error";
        } catch (const cfg::TableFormatError& e) {
            EXPECT_STREQ(e.what(), "") << "a format error carries no message";
            EXPECT_FALSE(e.Detail().empty());
        }
    }
}

TEST(TableReading, TheDetailNamesTheFailingKey) {
    try {
        cfg::SkinData{With(SkinRow(), "language", 3)};
        FAIL();
    } catch (const cfg::TableFormatError& e) {
        EXPECT_EQ(e.Detail(), "\"language\": expected a string, found a number");
    }
    try {
        // The path in the detail goes down into arrays, counting from zero: the text "3" is the
        // third element and is reported as [2].
        cfg::Skin_UIIDFix{json::parse(R"({"skin_UIID": 1, "skinIDs": [1, 2, "3"]})")};
        FAIL();
    } catch (const cfg::TableFormatError& e) {
        EXPECT_EQ(e.Detail(), "\"skinIDs\": [2]: expected a number, found a string");
    }
}

TEST(TableReading, MapsAreArraysOfPairsWithoutRepeatedKeys) {
    // A shipped row supplies the many other fields, so the one member replaced below decides the
    // result.
    json config = configtest::AssetTable("lb_gameconfigurationconfig")[0];

    // Pairs allow integer keys, which a JSON object could not hold because its member names are
    // strings.
    config["PVE_StarGet"] = json::parse("[[1, 10], [2, 20]]");
    cfg::GameConfiguration read(config);
    EXPECT_EQ(read.PVEStarGet.Size(), 2u);
    EXPECT_EQ(read.PVEStarGet[1], 10);
    EXPECT_EQ(read.PVEStarGet[2], 20);

    config["PVE_StarGet"] = json::parse("[[1, 10], [1, 20]]");
    // The braces are needed. With parentheses, the macro's statement would declare a variable
    // named config instead of constructing a record from it.
    EXPECT_THROW(cfg::GameConfiguration{config}, cfg::DuplicateKeyError);

    // In turn: a value of the wrong kind, a pair that is too short, one that is too long, an entry
    // that is no pair, and an object in place of the array.
    for (const char* bad : {R"([[1, "10"]])", "[[1]]", "[[1, 10, 20]]", "[5]", R"({"1": 10})"}) {
        SCOPED_TRACE(bad);
        config["PVE_StarGet"] = json::parse(bad);
        EXPECT_THROW(cfg::GameConfiguration{config}, cfg::TableFormatError);
    }

    json item = json::parse(R"({"id": 1, "templateName": "t", "detial": "", "paramsDic": [["ParticleName", "fx"]],
        "paramsDetial": []})");
    EXPECT_EQ(cfg::LevelModeItemData(item).ParamsDic["ParticleName"], "fx");
    // The value kind is enforced for text maps as well, so the number 5 is not turned into "5".
    item["paramsDic"] = json::parse(R"([["ParticleName", 5]])");
    EXPECT_THROW(cfg::LevelModeItemData{item}, cfg::TableFormatError);
}

TEST(TableReading, RewardsReadTheirBaseFieldsAndTheirDeclaredClass) {
    json reward = json::parse(R"({"id_SkinPacks": [5], "id_Item": [{"id": 1, "num": 2}],
        "Currency": {"CurrencyType": 1, "need": 3}})");
    cfg::Reward read(reward);
    // Base class fields come first, then the derived class's own. Nested records and list elements
    // are printed in the same form.
    EXPECT_EQ(read.ToString(), "{ IdSkinPacks:[5],IdItem:[{ Id:1,Num:2,}],Currency:{ CurrencyType:Star,Need:3,},}");

    json noCurrency = reward;
    noCurrency.erase("Currency");
    EXPECT_THROW(cfg::Reward{noCurrency}, cfg::TableFormatError);
    // Having the member is not enough; a nested record has to be an object.
    noCurrency["Currency"] = 0;
    EXPECT_THROW(cfg::Reward{noCurrency}, cfg::TableFormatError);

    json fix = json::parse(R"({"id_SkinPacks": [], "id_Item": [], "currencys": []})");
    EXPECT_TRUE(cfg::Reward_Fix(fix).Currencys.empty());
    // The error comes from inside the list, where the element lacks "num".
    fix["id_Item"] = json::parse(R"([{"id": 1}])");
    EXPECT_THROW(cfg::Reward_Fix{fix}, cfg::TableFormatError);

    // A declared reward field ignores "$type".
    json typed = reward;
    typed["$type"] = "Reward_Fix";
    EXPECT_EQ(cfg::Reward(typed).Currency.Need, 3);
}

// Here "$type" picks the class to build, and the result comes back as an owning pointer to the
// base. Callers find the concrete class with a dynamic_cast.
TEST(TableReading, PolymorphicRewardsAreChosenByTheirTypeMember) {
    json reward = json::parse(R"({"$type": "Reward", "id_SkinPacks": [], "id_Item": [],
        "Currency": {"CurrencyType": 0, "need": 7}})");
    auto read = cfg::RewardParent::DeserializeRewardParent(reward);
    auto* asReward = dynamic_cast<cfg::Reward*>(read.get());
    ASSERT_NE(asReward, nullptr);
    EXPECT_EQ(asReward->Currency.Need, 7);

    json fix = json::parse(R"({"$type": "Reward_Fix", "id_SkinPacks": [], "id_Item": [],
        "currencys": [{"CurrencyType": 2, "need": 4}]})");
    auto readFix = cfg::RewardParent::DeserializeRewardParent(fix);
    ASSERT_NE(dynamic_cast<cfg::Reward_Fix*>(readFix.get()), nullptr);
    // ToString() is virtual: called through the base pointer, it still prints the derived class's
    // Currencys.
    EXPECT_EQ(readFix->ToString(), "{ IdSkinPacks:[],IdItem:[],Currencys:[{ CurrencyType:Stamina,Need:4,}],}");

    // The name must match exactly and belong to a concrete class. The base name, a different
    // letter case, a number and null are all refused.
    for (json type : {json("RewardParent"), json("reward"), json(1), json(nullptr)}) {
        SCOPED_TRACE(type.dump());
        json bad = reward;
        bad["$type"] = type;
        EXPECT_THROW(cfg::RewardParent::DeserializeRewardParent(bad), cfg::TableFormatError);
    }
    json untyped = reward;
    untyped.erase("$type");
    EXPECT_THROW(cfg::RewardParent::DeserializeRewardParent(untyped), cfg::TableFormatError);
}

TEST(TableReading, TextFormListsFieldsInDeclaredOrder) {
    EXPECT_EQ(cfg::Currency(cfg::CurrencyType::Gold, 5).ToString(), "{ CurrencyType:Gold,Need:5,}");
    // An enum value without a declared name prints as its number, so 9 appears as it is.
    EXPECT_EQ(cfg::Currency(static_cast<cfg::CurrencyType>(9), -1).ToString(), "{ CurrencyType:9,Need:-1,}");

    cfg::SkinData skin(SkinRow());
    EXPECT_EQ(skin.ToString(),
              "{ SkinID:1,SkinType:Plumora_1,SkinTypeShop:Plumora,SkinLoadMethod:Sprite,Name:cherry,Language:Cherry,"
              "IsFree:True,IsDefault:True,IsBlocked:False,IsReadPoint:False,}");

    // Maps print in file order, not sorted by key: the pairs 2 and 1 come out as {2:b,1:a,}.
    json spin = json::parse(R"({"normal": "idle", "fly": "fly", "buff_emotion_Dic": [[2, "b"], [1, "a"]],
        "buff_effects_Dic_FG": [], "buff_effects_Dic_BG": [[3, "c"]]})");
    EXPECT_EQ(cfg::PMSkin_LevelModel_SpinAni_RelData(spin).ToString(),
              "{ Normal:idle,Fly:fly,BuffEmotionDic:{2:b,1:a,},BuffEffectsDicFG:{},BuffEffectsDicBG:{3:c,},}");

    // "guideType" is a nested record, not a plain enum. Its value 16 is a declared member that
    // prints as None, unlike the bare 9 above.
    json guide = json::parse(R"({"id": 1, "level": 1, "stage": 1, "guideType": {"MapPropType": 16}, "guidDesc": "d",
        "guidTxt": "t", "levelGuideSpriteName": "", "guideShowType": 3, "guideActionType": 1, "cloudPosX": 0.25,
        "isHideMask": false, "guideCompleteType": 0})");
    EXPECT_EQ(cfg::LevelGuide(guide).ToString(),
              "{ Id:1,Level:1,Stage:1,GuideType:{ MapPropType:None,},GuidDesc:d,GuidTxt:t,LevelGuideSpriteName:,"
              "GuideShowType:EndTaskTip,GuideActionType:DropPM,CloudPosX:0.25,IsHideMask:False,GuideCompleteType:"
              "ClickAny,}");
}

}  // namespace
