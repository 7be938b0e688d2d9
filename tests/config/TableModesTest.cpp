/*
 * Builds table objects straight from in-memory JSON, without a loader or a resolve pass, to pin
 * down how the three table shapes store and find rows. Map tables have one key, list tables have
 * several unique indexes, and one-row tables expose the fields of their single row. All of them
 * take an array of row objects and do their checking in the constructor, so a bad table shows up
 * as an exception there and not at a later lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/TableErrors.h"
#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

json Items(std::initializer_list<int> ids) {
    // Starting from an explicit array makes an empty id list give [] and not JSON null.
    json rows = json::array();
    for (int id : ids)
        rows.push_back({{"id", id},
                        {"name", "item_" + std::to_string(id)},
                        {"spriteName", "s"},
                        {"language_Name", "n"},
                        {"language_Detial", "d"}});
    return rows;
}

json Gadget(int id, int item) {
    // nlohmann::json turns a braced list of pairs that start with a string into an object, so this
    // is one row.
    return {{"id", id},        {"itemID", item},      {"name", "g"},
            {"language", "g"}, {"templateName", "t"}, {"templateName_ShowGadget", "s"},
            {"require", 1}};
}

TEST(TableModes, MapTablesKeepFileOrderAndLookUpByKey) {
    cfg::LB_ItemConfig items(Items({3, 1, 2}));
    ASSERT_EQ(items.DataList().size(), 3u);
    EXPECT_EQ(items.DataList()[0].Id, 3);
    EXPECT_EQ(items.DataList()[1].Id, 1);
    EXPECT_EQ(items.DataList()[2].Id, 2);
    EXPECT_EQ(items.Get(1).Name, "item_1");
    // Equal addresses show that a key lookup leads to the row inside DataList() and not to a copy.
    EXPECT_EQ(&items[2], &items.DataList()[2]);
    EXPECT_EQ(items.GetOrDefault(2), &items.DataList()[2]);
    EXPECT_EQ(items.DataMap().Size(), 3u);
    EXPECT_EQ(items.DataMap().begin()->first, 3) << "the key map iterates in file order";

    EXPECT_EQ(items.GetOrDefault(99), nullptr);
    EXPECT_THROW(items.Get(99), cfg::KeyNotFoundError);
    // Brackets behave like Get() and throw on an absent key, whereas std::map would insert one.
    EXPECT_THROW(items[99], cfg::KeyNotFoundError);
}

TEST(TableModes, StringKeyedMapTables) {
    cfg::LB_CommonAudioConfig audio(json::parse(R"([{"name": "Merge", "fileName": "sfx_merge"}])"));
    EXPECT_EQ(audio.Get("Merge").FileName, "sfx_merge");
    EXPECT_EQ(audio.GetOrDefault("merge"), nullptr);
    EXPECT_THROW(cfg::LB_CommonAudioConfig(json::parse(R"([{"name": "Merge", "fileName": "a"},
        {"name": "Merge", "fileName": "b"}])")),
                 cfg::DuplicateKeyError);
}

// List lookups return a pointer that is null on a miss, unlike Get() on a map table, which throws.
TEST(TableModes, ListTablesLookUpByEachUniqueIndex) {
    cfg::LB_GadgetConfig gadgets(json::array({Gadget(1, 10), Gadget(2, 20)}));
    EXPECT_EQ(gadgets.GetById(2)->ItemID, 20);
    EXPECT_EQ(gadgets.GetByItemID(10)->Id, 1);
    EXPECT_EQ(gadgets.GetByItemID(30), nullptr);
    EXPECT_EQ(gadgets.GetById(3), nullptr);

    // Each index is unique on its own: first two ids share item 10, then two items share id 1.
    EXPECT_THROW(cfg::LB_GadgetConfig(json::array({Gadget(1, 10), Gadget(2, 10)})), cfg::DuplicateKeyError);
    EXPECT_THROW(cfg::LB_GadgetConfig(json::array({Gadget(1, 10), Gadget(1, 20)})), cfg::DuplicateKeyError);

    cfg::LB_MapPropItem empty(json::array());
    EXPECT_EQ(empty.GetByMapPropType(cfg::MapPropType::Balloon), nullptr);
}

TEST(TableModes, DuplicateKeysFailAndNeverOverwrite) {
    try {
        // The third row, index 2, repeats key 1. what() gives the key, and Detail() puts the row
        // in front of it.
        cfg::LB_ItemConfig items(Items({1, 2, 1}));
        FAIL();
    } catch (const cfg::DuplicateKeyError& e) {
        EXPECT_EQ(std::string(e.what()), "duplicate key 1");
        EXPECT_EQ(e.Detail(), "row 2: duplicate key 1");
    }
    try {
        // The key is the level alone, so two rows for level 4 clash although their skin types
        // differ.
        cfg::TabrelPlumora_Skin_Level_RelationshipConfig relations(
            json::parse(R"([{"level": 4, "skinType": 3}, {"level": 4, "skinType": 5}])"));
        FAIL();
    } catch (const cfg::DuplicateKeyError& e) {
        EXPECT_EQ(e.Detail(), "row 1: duplicate key 4");
    }
}

TEST(TableModes, OneRowTablesHoldExactlyOneRow) {
    cfg::LB_Shop_Other shop(json::parse(R"([{"GamingStaminaBuy": 60}])"));
    EXPECT_EQ(shop.GamingStaminaBuy(), 60);

    for (const char* text : {"[]", R"([{"GamingStaminaBuy": 60}, {"GamingStaminaBuy": 70}])"}) {
        SCOPED_TRACE(text);
        try {
            cfg::LB_Shop_Other bad(json::parse(text));
            FAIL();
        } catch (const cfg::TableFormatError& e) {
            EXPECT_STREQ(e.what(), "table mode=one, but size != 1");
        }
    }
    // These fail on shape, not on count. "[5]" does have exactly one entry, so it passes the size
    // rule and is refused because that entry is not an object.
    for (const char* text : {R"({"GamingStaminaBuy": 60})", "5", "[5]"}) {
        SCOPED_TRACE(text);
        try {
            cfg::LB_Shop_Other bad(json::parse(text));
            FAIL();
        } catch (const cfg::TableFormatError& e) {
            EXPECT_STREQ(e.what(), "");
        }
    }
}

TEST(TableModes, EveryModeNeedsAnArrayOfRowObjects) {
    // An object root would otherwise load its member values as rows, and a scalar root an empty table.
    EXPECT_THROW(cfg::LB_ItemConfig(json::parse(R"({"a": {"id": 1, "name": "", "spriteName": "",
        "language_Name": "", "language_Detial": ""}})")),
                 cfg::TableFormatError);
    EXPECT_THROW(cfg::LB_ItemConfig{json(5)}, cfg::TableFormatError);
    EXPECT_THROW(cfg::LB_GadgetConfig{json::object()}, cfg::TableFormatError);
    EXPECT_THROW(cfg::LB_ItemConfig{json::parse("[[1]]")}, cfg::TableFormatError);
    EXPECT_NO_THROW(cfg::LB_ItemConfig{json::array()});
}

}  // namespace
