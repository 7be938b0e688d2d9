/*
 * Exercises the conversion of records to JSON text, files and trees and back. The sample records
 * describe their members in different ways, by macro, by a free to_json function or by a Fields
 * visitor, and pass through the same helper functions. Absent input gives an empty optional, while
 * malformed text makes ToObject throw and ReadRecord report an outcome. Tests on files work in a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"
#include "app/Utils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;

// The library's macro looks up each listed member when reading, so a member absent from the text
// is an error for this record.
struct SaveRecord {
    int gold = 0;
    std::string name;
    std::vector<int> levels;
    bool operator==(const SaveRecord&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(SaveRecord, gold, name, levels)
};

using Lib = JsonHelper::JsonLib;

// Members declared out of alphabetical order.
struct Profile {
    // Sorted keys would read age, name, zone. Declaring zone first lets a test tell declared order
    // from sorted order.
    std::string zone;
    int age = 0;
    std::string name;
    PLUMORA_JSON_RECORD(Profile, zone, age, name)
};

// A record that only knows plain nlohmann::json: sorted, but still safe.
struct Legacy {
    std::string text;
};
// Takes plain nlohmann::json only, and there is no from_json, so this record can be written but
// not read back.
void to_json(nlohmann::json& j, const Legacy& l) { j = nlohmann::json{{"text", l.text}}; }

// A record that lists its fields, as the saved records do.
struct Stored {
    // The default matters to the tests: a gold of 10 after a reading means the text did not set
    // it.
    int gold = 10;
    float rate = 0.5f;
    std::vector<std::string> names;
    bool operator==(const Stored&) const = default;
    // S is a template parameter so that one list of fields accepts both a const record and a
    // writable one. The order of the calls is the order of the members in the text.
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("gold", s.gold);
        v("rate", s.rate);
        v("names", s.names);
    }
};

TEST(JsonHelperTest, RecordsRoundTripByFieldName) {
    SaveRecord r{120, "Mia", {1, 2, 3}};
    auto text = JsonHelper::ToJson(r);
    ASSERT_TRUE(text.has_value());
    // Parsing with the library alone checks the member's name in the text, which a round trip
    // through the helper would not show.
    EXPECT_EQ(nlohmann::json::parse(*text)["name"], "Mia");
    auto back = JsonHelper::ToObject<SaveRecord>(*text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, r);
    EXPECT_EQ(Utils::DeepCopyByJsonSerialize(r), r);
}

TEST(JsonHelperTest, NoneForAbsentInputOrTheMissingBackEnd) {
    const SaveRecord* absent = nullptr;
    EXPECT_FALSE(JsonHelper::ToJson(absent).has_value());
    EXPECT_FALSE(JsonHelper::ToObject<SaveRecord>("").has_value());
    SaveRecord r{1, "a", {}};
    EXPECT_FALSE(JsonHelper::ToJson(r, Lib::MessagePack).has_value());
    // The text passed in is valid, so the chosen back end is the only reason left for an empty
    // result.
    EXPECT_FALSE(JsonHelper::ToObject<SaveRecord>(*JsonHelper::ToJson(r), Lib::MessagePack).has_value());
}

TEST(JsonHelperTest, BadTextReachesTheCaller) {
    // The first text fails in parsing; the second parses but holds a string where gold needs an
    // int. Both errors share the library's base class.
    EXPECT_THROW(JsonHelper::ToObject<SaveRecord>("{not json"), nlohmann::json::exception);
    EXPECT_THROW(JsonHelper::ToObject<SaveRecord>(R"({"gold": "many"})"), nlohmann::json::exception);
}

TEST(JsonHelperTest, FieldRecordsGoThroughTheSameEntryPoints) {
    const Stored r{7, 0.1f, {"a", "b"}};
    const std::string text = *JsonHelper::ToJson(r);
    // The float is written in its own shortest form, 0.1. Widened to double first, 0.1f would
    // appear as 0.10000000149011612.
    EXPECT_EQ(text, R"({"gold":7,"rate":0.1,"names":["a","b"]})");
    EXPECT_EQ(JsonHelper::ToObject<Stored>(text), r);
    std::string appended = "x";
    JsonHelper::AppendJson(r, appended);
    EXPECT_EQ(appended, "x" + text);
    EXPECT_EQ(Utils::DeepCopyByJsonSerialize(r), r);

    // ToObject refuses what the saves' lenient reading keeps partly.
    struct Case {
        const char* text;
        JsonHelper::RecordOutcome lenient;
        int gold;  // after the lenient reading
    };
    // Missing members still count as Ok. In the second text "many" is no int, so gold keeps its
    // default 10 and the outcome is Partial. An array or a text that breaks off is Failed, and
    // gold is 10 again.
    const Case cases[] = {
        {R"({"gold":3})", JsonHelper::RecordOutcome::Ok, 3},
        {R"({"gold":"many","rate":2})", JsonHelper::RecordOutcome::Partial, 10},
        {R"([1,2])", JsonHelper::RecordOutcome::Failed, 10},
        {R"({"gold":)", JsonHelper::RecordOutcome::Failed, 10},
    };
    for (const Case& c : cases) {
        Stored s;
        EXPECT_EQ(JsonHelper::ReadRecord(c.text, s).outcome, c.lenient) << c.text;
        EXPECT_EQ(s.gold, c.gold) << c.text;
        if (c.lenient == JsonHelper::RecordOutcome::Ok)
            EXPECT_EQ(JsonHelper::ToObject<Stored>(c.text)->gold, c.gold);
        else
            EXPECT_ANY_THROW(JsonHelper::ToObject<Stored>(c.text)) << c.text;
    }
    // The loop accepts any exception type; for text that breaks off, the type is pinned to the
    // library's own.
    EXPECT_THROW(JsonHelper::ToObject<Stored>("{\"gold\":"), nlohmann::json::exception);
}

TEST(JsonHelperTest, FilesAreReplacedAndReadBack) {
    testsupport::TempDir dir;
    std::string path = (dir / "save.json").string();
    EXPECT_FALSE(JsonHelper::ToJsonFile(SaveRecord{}, ""));
    // The first record is longer than the second, so bytes left over from it would spoil the
    // second reading if the file were not fully replaced.
    EXPECT_TRUE(JsonHelper::ToJsonFile(SaveRecord{5, "long name here", {9}}, path));
    EXPECT_TRUE(JsonHelper::ToJsonFile(SaveRecord{6, "b", {}}, path));
    auto back = JsonHelper::ToObjectWithPath<SaveRecord>(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (SaveRecord{6, "b", {}}));
    EXPECT_FALSE(JsonHelper::ToObjectWithPath<SaveRecord>((dir / "none.json").string()).has_value());
    EXPECT_FALSE(JsonHelper::ToObjectWithPath<SaveRecord>("").has_value());

    // Capturing starts after the failed reads above, so the single error line belongs to the write
    // into a folder that does not exist.
    LogCapture log;
    EXPECT_FALSE(JsonHelper::ToJsonFile(SaveRecord{}, (dir / "no/dir/x.json").string()));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
}

TEST(JsonHelperTest, MembersKeepTheirOrderAndBadUtf8NeverThrows) {
    auto text = JsonHelper::ToJson(Profile{"eu", 7, "Mia"});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, R"({"zone":"eu","age":7,"name":"Mia"})");

    // A name cut in the middle of a character: the broken byte becomes U+FFFD, the rest stays.
    Profile broken{"eu", 1, "Mi\xE4ka"};
    std::optional<std::string> out;
    EXPECT_NO_THROW(out = JsonHelper::ToJson(broken));
    ASSERT_TRUE(out.has_value());
    // E4 opens a three-byte character but k cannot continue it, so that one byte turns into EF BF
    // BD, the UTF-8 form of U+FFFD. Reading the result back gives the replacement, not the lost
    // byte.
    EXPECT_EQ(*out, "{\"zone\":\"eu\",\"age\":1,\"name\":\"Mi\xEF\xBF\xBDka\"}");
    EXPECT_EQ(JsonHelper::ToObject<Profile>(*out)->name, "Mi\xEF\xBF\xBDka");

    testsupport::TempDir dir;
    EXPECT_TRUE(JsonHelper::ToJsonFile(broken, (dir / "p.json").string()));
    EXPECT_EQ(JsonHelper::ToObjectWithPath<Profile>((dir / "p.json").string())->age, 1);

    // FF never occurs in UTF-8. This covers the replacement for records that go through the sorted
    // json type.
    EXPECT_EQ(JsonHelper::ToJson(Legacy{"\xFF"}), "{\"text\":\"\xEF\xBF\xBD\"}");

    // Files people edit: indented, the members still in their order, a tree as it was built.
    EXPECT_EQ(JsonHelper::ToIndentedJson(Profile{"eu", 7, "Mi\xE4"}, 2),
              "{\n  \"zone\": \"eu\",\n  \"age\": 7,\n  \"name\": \"Mi\xEF\xBF\xBD\"\n}");
    nlohmann::ordered_json tree{{"b", 1}, {"a", nlohmann::ordered_json::array({2})}};
    EXPECT_EQ(JsonHelper::ToIndentedJson(tree, 2), "{\n  \"b\": 1,\n  \"a\": [\n    2\n  ]\n}");
}

TEST(JsonHelperTest, TreesForRecordsReadFieldByField) {
    EXPECT_FALSE(JsonHelper::ToTree("").has_value());
    EXPECT_FALSE(JsonHelper::ToTree("{\"a\":").has_value()) << "bad text is none, never a throw";
    EXPECT_FALSE(JsonHelper::ToTree("{}", Lib::MessagePack).has_value());

    auto tree = JsonHelper::ToTree("{\"z\":1,\"a\":2}");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(JsonHelper::ToJson(*tree), "{\"z\":1,\"a\":2}") << "an ordered tree keeps its members' order";
    EXPECT_EQ(JsonHelper::ToObject<nlohmann::ordered_json>("{\"z\":1,\"a\":2}")->begin().key(), "z");
    // ToObject throws on bad text even when the target is a tree; ToTree is the call that answers
    // with none.
    EXPECT_THROW(JsonHelper::ToObject<nlohmann::ordered_json>("[1,"), nlohmann::json::exception);
}

}  // namespace
