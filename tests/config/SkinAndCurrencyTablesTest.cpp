/*
 * Checks how the skin, pack, relation and currency tables group, link and look up their rows. A
 * table is first built from JSON, which is where repeated keys in a one-to-one relation are
 * refused. Linking is a separate step: Resolve looks up tables by name in a TableRegistry and
 * fills the _Ref members with pointers to their rows, so those tables must be registered before
 * and stay alive after it. The currency tests then try amounts at and around the thresholds, and
 * products that must be rounded or clamped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/TableErrors.h"
#include "config/TableRules.h"
#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

// SkinType_Shop is the same in each row, so rows from different slots still share one shop group.
json Skin(int id, int slot, bool isDefault = false) {
    return {{"skinID", id},       {"skinType", slot},    {"SkinType_Shop", 1}, {"Skin_LoadMethod", 0},
            {"name", "s"},        {"language", "l"},     {"isFree", false},    {"isDefault", isDefault},
            {"isBlocked", false}, {"isReadPoint", false}};
}

// The skins and the bgm are plain references by id and name; they may name rows that do not exist,
// which the tests use.
json Pack(int id, std::vector<int> skins, std::string bgm = "") {
    return {{"id", id},
            {"name", "p"},
            {"spriteName", "p"},
            {"language_Name", "P"},
            {"SkinPackType", 0},
            {"skinGains", skins},
            {"RewardTransformed", {{"CurrencyType", 0}, {"need", 100}}},
            {"isFree", false},
            {"isDefault", false},
            {"CompanionBGM", bgm}};
}

std::vector<int> Ids(const std::vector<const cfg::SkinData*>& rows) {
    std::vector<int> ids;
    // A null reference becomes -1, so a gap shows up at its position in the list.
    for (const auto* row : rows) ids.push_back(row ? row->SkinID : -1);
    return ids;
}

// Rows carry the slot as a number, while the lookups take the enum value.
constexpr int kBG = static_cast<int>(cfg::SkinType::BG);

TEST(SkinTables, SkinsGroupBySlotInFileOrderWithTheFirstDefault) {
    cfg::Tabrel_PlumoraSkinConfig skins(
        json::array({Skin(5, kBG), Skin(7, 0, true), Skin(2, kBG, true), Skin(9, kBG, true)}));

    const auto& bySlot = skins.DataMap_SkinType();
    ASSERT_NE(bySlot.Find(cfg::SkinType::BG), nullptr);
    EXPECT_EQ(Ids(bySlot[cfg::SkinType::BG]), (std::vector<int>{5, 2, 9}));
    EXPECT_EQ(Ids(bySlot[cfg::SkinType::Plumora_1]), (std::vector<int>{7}));
    EXPECT_EQ(bySlot.Find(cfg::SkinType::Cloud), nullptr) << "a slot that no row names has no entry";
    // BG leads because the first row, skin 5, belongs to it; Plumora_1 follows with skin 7.
    EXPECT_EQ(bySlot.begin()->first, cfg::SkinType::BG) << "slots come in order of first appearance";

    ASSERT_NE(cfg::DefaultSkinOf(skins, cfg::SkinType::BG), nullptr);
    // Skins 2 and 9 are both marked as default in this slot; the earlier row wins. Skin 5 comes
    // before them but is not marked.
    EXPECT_EQ(cfg::DefaultSkinOf(skins, cfg::SkinType::BG)->SkinID, 2);
    EXPECT_EQ(cfg::DefaultSkinOf(skins, cfg::SkinType::Cloud), nullptr);

    // The same address on a second call shows that the index is not built anew, so references
    // taken earlier remain usable.
    EXPECT_EQ(&skins.DataMap_SkinType(), &bySlot) << "built once, then kept";
    EXPECT_EQ(Ids(skins.DataMap_SkinType_Shop()[cfg::SkinType_Shop::BG]), (std::vector<int>{5, 7, 2, 9}));
}

TEST(SkinTables, PackReferencesKeepTheirPositions) {
    cfg::Tabrel_PlumoraSkinConfig skins(json::array({Skin(3, 0)}));
    cfg::LB_CommonAudioConfig audio(json::parse(R"([{"name": "BGM_Fruit", "fileName": "bgm_fruit"}])"));
    cfg::LB_SkinPackConfig packs(json::array({Pack(5, {3, 999}, "BGM_Fruit"), Pack(6, {}, "BGM_Missing")}));
    cfg::TableRegistry registry;
    // The strings are the names Resolve asks for, so they must match exactly; a table that is not
    // found makes it throw, as the end of this test shows.
    registry.Add("Tabrel_PlumoraSkinConfig", &skins);
    registry.Add("LB_CommonAudioConfig", &audio);
    packs.Resolve(registry);

    const auto& five = packs.Get(5);
    // Id 999 has no row, yet it keeps its place as null. Position i of the references therefore
    // still belongs to position i of the ids, and users must test for null.
    EXPECT_EQ(Ids(five.SkinGains_Ref), (std::vector<int>{3, -1}));
    // Comparing addresses shows that the reference is the table's own row and not a copy.
    EXPECT_EQ(five.SkinGains_Ref[0], &skins.Get(3));
    ASSERT_NE(five.CompanionBGM_Ref, nullptr);
    EXPECT_EQ(five.CompanionBGM_Ref->FileName, "bgm_fruit");
    EXPECT_TRUE(packs.Get(6).SkinGains_Ref.empty());
    EXPECT_EQ(packs.Get(6).CompanionBGM_Ref, nullptr);

    // A reward's packs resolve against the pack table the same way, nulls kept in place.
    cfg::Reward reward(json::parse(R"({"id_SkinPacks": [5, 77, 5], "id_Item": [],
        "Currency": {"CurrencyType": 0, "need": 0}})"));
    cfg::TableRegistry withPacks;
    withPacks.Add("LB_SkinPackConfig", &packs);
    reward.Resolve(withPacks);
    // The ids are 5, 77 and 5: the repeat is kept and the unknown id leaves a null, so three
    // entries remain.
    ASSERT_EQ(reward.IdSkinPacks_Ref.size(), 3u);
    EXPECT_EQ(reward.IdSkinPacks_Ref[0], &packs.Get(5));
    EXPECT_EQ(reward.IdSkinPacks_Ref[1], nullptr);
    EXPECT_EQ(reward.IdSkinPacks_Ref[2], &packs.Get(5));

    // Resolving against a set that lacks the referenced table is a lookup failure, not a silent null.
    EXPECT_THROW(reward.Resolve(cfg::TableRegistry{}), cfg::KeyNotFoundError);
}

TEST(SkinTables, OneToOneRelationsAndUniqueNamesFailOnRepeats) {
    // Either side of the relation must be unique. Here level 4 comes twice with different skin
    // types; the next input has different levels that share skin type 2.
    EXPECT_THROW(cfg::TabrelPlumora_Skin_Level_RelationshipConfig{json::parse(
                     R"([{"level": 3, "skinType": 2}, {"level": 4, "skinType": 3}, {"level": 4, "skinType": 4}])")},
                 cfg::DuplicateKeyError);
    EXPECT_THROW(cfg::TabrelPlumora_Skin_Level_RelationshipConfig{json::parse(
                     R"([{"level": 3, "skinType": 2}, {"level": 4, "skinType": 2}])")},
                 cfg::DuplicateKeyError);
    cfg::TabrelPlumora_Skin_Level_RelationshipConfig relations(json::parse(R"([{"level": 4, "skinType": 3}])"));
    // Skin types count from zero, so number 3 is Plumora_4.
    EXPECT_EQ(relations.GetByLevel(4)->SkinType, cfg::SkinType::Plumora_4);
    EXPECT_EQ(relations.GetBySkinType(cfg::SkinType::Plumora_4)->Level, 4);
    // An unknown level gives null, whereas a repeated one already fails while the table is built.
    EXPECT_EQ(relations.GetByLevel(5), nullptr);
}

TEST(CurrencyPackTables, GoldPictureIsTheLastThresholdNotAboveTheAmount) {
    cfg::LB_GoldSpriteConfig gold(json::parse(R"([{"num": 1, "spriteName": "gold_1"},
        {"num": 100, "spriteName": "gold_2"}, {"num": 1000, "spriteName": "gold_3"}])"));
    // Thresholds are inclusive: 999 still takes the row of 100, while 1000 takes its own. Amounts
    // below the first threshold, such as 0 and -5, fall back to the first row.
    const std::pair<int, const char*> cases[] = {{0, "gold_1"},   {1, "gold_1"},   {-5, "gold_1"},   {99, "gold_1"},
                                                 {100, "gold_2"}, {999, "gold_2"}, {1000, "gold_3"}, {5000, "gold_3"}};
    for (const auto& [amount, sprite] : cases) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(cfg::GoldSpriteRowFor(gold, amount)->SpriteName, sprite);
    }

    cfg::LB_GoldSpriteConfig high(json::parse(R"([{"num": 50, "spriteName": "a"}, {"num": 500, "spriteName": "b"}])"));
    EXPECT_EQ(cfg::GoldSpriteRowFor(high, 10)->SpriteName, "a") << "below every threshold: the first row";
    // Without rows there is no first row to fall back to, so the result is null.
    EXPECT_EQ(cfg::GoldSpriteRowFor(cfg::LB_GoldSpriteConfig(json::array()), 10), nullptr);
}

TEST(CurrencyPackTables, TheFreeDailyClaimIsRoundedTowardZero) {
    auto pack = [](float mul, int need) {
        return cfg::IAP_Gold(1, "FreeGold", "s", "l", "d", cfg::InAppPurchase(cfg::BuyType::AD),
                             cfg::Currency(cfg::CurrencyType::Gold, need), true, mul);
    };
    // 33 * 2.5 = 82.5 becomes 82.
    EXPECT_EQ(cfg::DailyFreeClaimAmount(pack(2.5f, 33)), 82);
    EXPECT_EQ(cfg::DailyFreeClaimAmount(pack(2.0f, 50)), 100);
    // A product below 1 ends up as 0, so a claim can be worth nothing.
    EXPECT_EQ(cfg::DailyFreeClaimAmount(pack(0.99f, 1)), 0);
    // Converting a float outside the range of int is undefined in C++, so the product has to be
    // limited before the conversion.
    EXPECT_EQ(cfg::DailyFreeClaimAmount(pack(1e30f, 1000)), 2147483647) << "an overflowing product is clamped";

    cfg::LB_IAP_GoldConfig packs(json::parse(R"([{"id": 1, "name": "Gold", "spriteName": "s", "language": "",
        "detial": "", "inAppPurchase": {"buyType": 2}, "reward": {"CurrencyType": 0, "need": 10},
        "isDailyFree": false, "DailyFreeMul": 1}])"));
    EXPECT_EQ(packs.Get(1).InAppPurchase.BuyType, cfg::BuyType::Gold) << "a gold-bought pack still reads";
}

}  // namespace
