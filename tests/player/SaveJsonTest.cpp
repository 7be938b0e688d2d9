/*
 * Fixes the exact text form of saved records and the leniency with which they are read back.
 * Sample holds one member of each supported form, and kGolden is the text its defaults must
 * produce, so the two have to change together. The reading tests sort input into four outcomes:
 * fully read, partly read, empty and failed. Another test holds the direct writer to the bytes of
 * the JSON tree writer, and the last covers the date text stored inside records.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/JsonHelper.h"
#include "player/SaveDateTime.h"

namespace {

// B is 7 rather than 1, so the written number shows that the value is stored and not the position.
enum class Kind { A = 0, B = 7 };

// The default is 1, not 0, so a kept default can be told from a zeroed member.
struct Inner {
    int n = 1;
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("n", s.n);
    }
};

// Every value form a saved record uses, declared in an order that is not alphabetical.
struct Sample {
    int zeta = 3;
    bool alpha = true;
    // Above 2147483647, the largest signed 32-bit value, so a writer that went through int would
    // give a wrong number.
    std::uint32_t count = 4000000000u;
    // Must be written as 0.1. Widened to double it would print as 0.10000000149011612.
    float rate = 0.1f;
    // Keeps its ".0" in the text, which sets a float apart from an integer.
    float whole = 6.0f;
    std::string text = "héllo";
    std::optional<std::string> nothing;
    Kind kind = Kind::B;
    SaveDateTime when = SaveDateTime::FromCivil(2024, 3, 5, 15, 0, 0);
    std::vector<int> list{1, 2};
    std::optional<Inner> none;
    Inner inner;
    std::map<std::string, Inner> map{{"k", Inner{5}}};

    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("zeta", s.zeta);
        v("alpha", s.alpha);
        v("count", s.count);
        v("rate", s.rate);
        v("whole", s.whole);
        v("text", s.text);
        v("nothing", s.nothing);
        v("kind", s.kind);
        v("when", s.when);
        v("list", s.list);
        v("none", s.none);
        v("inner", s.inner);
        v("map", s.map);
    }
};

// Absent optionals are written as null rather than left out. The text also serves further down to
// show that a failed read changed nothing.
constexpr const char* kGolden =
    R"({"zeta":3,"alpha":true,"count":4000000000,"rate":0.1,"whole":6.0,"text":"héllo","nothing":null,"kind":7,)"
    R"("when":"03/05/2024 15:00:00","list":[1,2],"none":null,"inner":{"n":1},"map":{"k":{"n":5}}})";

TEST(SaveJson, WritesCompactMembersInDeclaredOrderWithTheirForms) { EXPECT_EQ(*JsonHelper::ToJson(Sample{}), kGolden); }

TEST(SaveJson, ReadsBackWhatItWrote) {
    Sample changed;
    changed.zeta = -9;
    changed.nothing = "x";
    changed.none = Inner{8};
    changed.list = {};
    changed.when = SaveDateTime::FromCivil(1, 1, 1);
    std::string text = *JsonHelper::ToJson(changed);
    Sample back;
    // Filled beforehand to show that reading an empty list clears the old elements instead of
    // leaving or extending them.
    back.list = {9, 9, 9};
    auto report = JsonHelper::ReadRecord(text, back);
    EXPECT_EQ(report.outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(*JsonHelper::ToJson(back), text);
    EXPECT_NE(text.find(R"("when":"01/01/0001 00:00:00")"), std::string::npos);
}

// Skipping an unknown member, even a nested one, still counts as Ok. It is lost on the next write
// because the record has no place to hold it.
TEST(SaveJson, UnknownMembersAreDroppedAndMissingOnesKeepTheirDefaults) {
    Sample s;
    auto report = JsonHelper::ReadRecord(R"({"extra":{"deep":[1]},"zeta":12})", s);
    EXPECT_EQ(report.outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(s.zeta, 12);
    EXPECT_TRUE(s.alpha);
    std::string again = *JsonHelper::ToJson(s);
    EXPECT_EQ(again.find("extra"), std::string::npos);
}

// A whole number written as 5.0 fits an int, and 1 fits a float. Null empties text and list and
// leaves inner at n = 1, and none of this is reported as a bad member.
TEST(SaveJson, ReadingIsLenientAboutNumberFormsAndNulls) {
    Sample s;
    auto report =
        JsonHelper::ReadRecord(R"({"zeta":5.0,"rate":1,"text":null,"list":null,"inner":null,"map":null,"count":7})", s);
    EXPECT_EQ(report.outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(s.zeta, 5);
    EXPECT_FLOAT_EQ(s.rate, 1.0f);
    EXPECT_EQ(s.text, "");
    EXPECT_TRUE(s.list.empty());
    EXPECT_EQ(s.inner.n, 1);
    EXPECT_EQ(s.count, 7u);
}

// A misfit costs only itself: [1,"x",3] reads as {1, 3}, and the report names "list[1]" by its
// index in the input. 3000000000 is rejected because it exceeds the int range. As alpha is true by
// default, only the report shows that 1 was refused as a bool.
TEST(SaveJson, MembersThatDoNotFitKeepTheirDefaultsAndAreReported) {
    Sample s;
    auto report = JsonHelper::ReadRecord(
        R"({"zeta":"abc","alpha":1,"count":-1,"when":"yesterday","list":[1,"x",3],"inner":{"n":3000000000},"kind":2})",
        s);
    EXPECT_EQ(report.outcome, JsonHelper::RecordOutcome::Partial);
    EXPECT_EQ(s.zeta, 3);
    EXPECT_TRUE(s.alpha);
    EXPECT_EQ(s.count, 4000000000u);
    EXPECT_EQ(s.when, SaveDateTime::FromCivil(2024, 3, 5, 15, 0, 0));
    EXPECT_EQ(s.list, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.inner.n, 1);
    EXPECT_EQ(static_cast<int>(s.kind), 2) << "an enumeration takes any integer";
    EXPECT_EQ(report.badMembers, (std::vector<std::string>{"zeta", "alpha", "count", "when", "list[1]", "inner.n"}));
}

// No text and a plain null mean there is no record, while broken JSON, a non-object or invalid
// UTF-8 is a failure.
TEST(SaveJson, TextThatIsNotAnObjectFailsAndNullIsEmpty) {
    struct Case {
        const char* text;
        JsonHelper::RecordOutcome outcome;
    } cases[] = {
        {"", JsonHelper::RecordOutcome::Empty},
        {"null", JsonHelper::RecordOutcome::Empty},
        {"{\"zeta\":", JsonHelper::RecordOutcome::Failed},
        {"[1,2]", JsonHelper::RecordOutcome::Failed},
        {"42", JsonHelper::RecordOutcome::Failed},
        {"\"\xff\"", JsonHelper::RecordOutcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample s;
        EXPECT_EQ(JsonHelper::ReadRecord(c.text, s).outcome, c.outcome);
        // Whatever the outcome, the record still has all its defaults.
        EXPECT_EQ(*JsonHelper::ToJson(s), kGolden);
    }
}

TEST(SaveJson, InvalidUtf8IsReplacedInsteadOfThrowing) {
    Sample s;
    // The literal is split because the hex escape would otherwise take the following b as another
    // digit.
    s.text =
        "a\xff\xfe"
        "b";
    std::string text;
    EXPECT_NO_THROW(text = *JsonHelper::ToJson(s));
    // Each bad byte becomes its own replacement character, EF BF BD in UTF-8, so two bytes give
    // two of them.
    EXPECT_NE(text.find("\"a\xEF\xBF\xBD\xEF\xBF\xBD"
                        "b\""),
              std::string::npos);
}

struct Floats {
    float f = 0;
    double d = 0;
    template <class S, class V>
    static void Fields(S& s, V&& v) {
        v("f", s.f);
        v("d", s.d);
    }
};

// Records saved by earlier builds went through the tree; the direct writer must give the same bytes.
TEST(SaveJson, TheDirectWriterGivesTheTreesText) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float f : {0.1f, -0.0f, 6.0f, 1e-7f, 3.4e38f, 123456789.0f, 0.3333333f, -2.5e-12f, inf, -inf,
                    std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()}) {
        // Dividing by 3 as a double gives the second member more digits than a float can carry,
        // which tests both widths.
        Floats r{f, static_cast<double>(f) / 3};
        SCOPED_TRACE(f);
        // The arguments ask for compact output with non-ASCII characters left as they are and bad
        // UTF-8 replaced instead of thrown on.
        EXPECT_EQ(*JsonHelper::ToJson(r),
                  RecordJson::Write(r).dump(-1, ' ', false, RecordJson::Json::error_handler_t::replace));
    }
    for (const char* text : {"", "plain text", "quote \" and back\\slash", "tab\tnew\nline\x01\x1f\x7f", "héllo 名前",
                             "bad \xff\xfe utf8", "cut \xe5\x90", "/slash"}) {
        Sample r;
        r.text = text;
        // The text is also used as a map key, since keys need the same escaping as values. For the
        // empty text both keys are equal and only one entry remains.
        r.map = {{text, Inner{2}}, {"", Inner{3}}};
        r.nothing = std::string(text);
        r.list.clear();
        SCOPED_TRACE(text);
        EXPECT_EQ(*JsonHelper::ToJson(r),
                  RecordJson::Write(r).dump(-1, ' ', false, RecordJson::Json::error_handler_t::replace));
    }
    Sample big;
    big.zeta = std::numeric_limits<int>::min();
    big.count = std::numeric_limits<std::uint32_t>::max();
    // No enumerator has this value; a negative number must still be written as it is.
    big.kind = static_cast<Kind>(-3);
    big.when = SaveDateTime::FromCivil(9999, 12, 31, 23, 59, 59);
    big.map.clear();
    EXPECT_EQ(*JsonHelper::ToJson(big), RecordJson::Write(big).dump());
}

// ISO forms are accepted, but the fraction is dropped and the zone is ignored: 15:00:00+09:00
// reads as 15:00, not 06:00. Impossible dates, hour 24, a missing time and trailing text give no
// value.
TEST(SaveDateTime, TextFormsAndClockReadings) {
    auto t = SaveDateTime::FromCivil(2024, 3, 5, 15, 0, 0);
    EXPECT_EQ(t.ToText(), "03/05/2024 15:00:00");
    EXPECT_EQ(SaveDateTime::FromCivil(1980, 1, 1).ToText(), "01/01/1980 00:00:00");
    EXPECT_EQ(SaveDateTime().ToText(), "01/01/0001 00:00:00");
    EXPECT_EQ(SaveDateTime::FromCivil(9999, 12, 31, 23, 59, 59).ToText(), "12/31/9999 23:59:59");

    struct Case {
        const char* text;
        std::optional<SaveDateTime> value;
    } cases[] = {
        {"03/05/2024 15:00:00", t},
        {"3/5/2024 15:00:00", t},
        {"2024-03-05T15:00:00", t},
        {"2024-03-05T15:00:00.1234567Z", t},
        {"2024-03-05T15:00:00+09:00", t},
        {"02/30/2024 10:00:00", std::nullopt},
        {"13/01/2024 10:00:00", std::nullopt},
        {"03/05/2024 24:00:00", std::nullopt},
        {"03/05/2024", std::nullopt},
        {"03/05/2024 15:00:00 PM", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveDateTime::Parse(c.text), c.value);
    }
    // Read back, the reading compares equal to the UTC moment it came from.
    EXPECT_EQ(SaveDateTime::Parse(t.ToText())->AsUtc(), t.AsUtc());
}

}  // namespace
