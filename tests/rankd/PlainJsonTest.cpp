// The one-pass reader of request bodies: whatever it reads is exactly nlohmann's reading, and what it leaves
// goes to nlohmann unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlainJson.h"

namespace {

using Json = nlohmann::ordered_json;

// Same kinds of value all the way down (an unsigned 5 and a signed 5 compare equal in nlohmann), same members
// in the same order.
bool SameTree(const Json& a, const Json& b) {
    // Comes first so that the branches below need to test only a: past this line b has the same
    // type.
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        // ordered_json iterates in insertion order, so walking both in step also compares the
        // order of the members. The equal sizes checked above let j advance without a bound of its
        // own.
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !SameTree(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameTree(a[i], b[i])) return false;
        return true;
    }
    // A discarded value, nlohmann's mark for a failed parse, does not compare equal even to
    // another one. The types already match here, so a discarded a means that both readers refused
    // the text, which counts as agreement.
    return a.is_discarded() || a == b;
}

// The last argument turns exceptions off: text that is not JSON gives a discarded value, which
// SameTree can compare.
Json Nlohmann(const std::string& text) { return Json::parse(text, nullptr, false); }

// Has a number, plain texts and one nested object, so the edits made to it in the last test reach
// each of these.
const std::string kScorePost =
    R"({"UserID":"0c6b7a52-1d1e-4b8a-9c52-5d8e0e7f0a11","Username":"Mia","Score":900,"Country":"English",)"
    R"("inputs":{"image2":"QUJD+/9="}})";

TEST(PlainJsonTest, ReadsThePostsOfTheGameAsNlohmannDoesAndLeavesEverythingElseToIt) {
    struct Case {
        const char* name;
        std::string body;
        // False does not mean that the body is invalid: -5 and 900.5 are good JSON, merely left to
        // nlohmann.
        bool plain;  // read in one pass
    };
    // Numbers are tried on both sides of the limit: nineteen nines still fit in 64 unsigned bits
    // and are read, while 2^64-1, with twenty digits, is left although it would fit too. One
    // object inside another is read, four deep are not. The raw NUL body passes its length of 19,
    // because a string built from the literal alone would end at the NUL.
    const Case cases[] = {
        {"a score post", kScorePost, true},
        {"white space between everything", " \r\n{ \"a\" :\t1 , \"b\" : { } }\n ", true},
        {"an empty object", "{}", true},
        {"an empty key and text", R"({"":""})", true},
        {"zero", R"({"Score":0})", true},
        {"2^53+1", R"({"Score":9007199254740993})", true},
        {"2^63-1", R"({"Score":9223372036854775807})", true},
        {"nineteen nines", R"({"Score":9999999999999999999})", true},
        {"2^64-1", R"({"Score":18446744073709551615})", false},
        {"beyond 64 bits", R"({"Score":18446744073709551616})", false},
        {"a negative number", R"({"Score":-5})", false},
        {"minus zero", R"({"Score":-0})", false},
        {"a leading zero", R"({"Score":007})", false},
        {"a fraction", R"({"Score":900.5})", false},
        {"an exponent", R"({"Score":9e2})", false},
        {"a capital exponent", R"({"Score":9E2})", false},
        {"a number run into a letter", R"({"Score":9x})", false},
        {"an escaped NUL", R"({"Username":"Mi\u0000a"})", false},
        {"an escaped quote", R"({"Username":"M\"a"})", false},
        {"a raw tab in a text", "{\"Username\":\"Ev\te\"}", false},
        {"a raw NUL in a text", std::string("{\"Username\":\"Mi\0a\"}", 19), false},
        {"DEL in a text", "{\"Username\":\"Mi\x7f\"}", false},
        {"a name in UTF-8", "{\"Username\":\"M\xc3\xaf" "a\"}", false},
        {"broken UTF-8", "{\"Username\":\"M\xc3\"}", false},
        {"a key given twice", R"({"Score":1,"Score":2})", false},
        {"a key given twice inside", R"({"inputs":{"image2":"a","image2":"b"}})", false},
        {"true, false and null", R"({"a":true,"b":false,"c":null})", false},
        {"an array member", R"({"a":[1,2]})", false},
        {"a text score", R"({"Score":"900"})", true},
        {"deep nesting", R"({"a":{"b":{"c":{"d":1}}}})", false},
        {"a byte-order mark", "\xef\xbb\xbf{\"a\":1}", false},
        {"an array", "[1,2,3]", false},
        {"a bare number", "5", false},
        {"nothing", "", false},
        {"only white space", "  ", false},
        {"cut short", R"({"UserID":)", false},
        {"a trailing comma", R"({"a":1,})", false},
        {"a missing colon", R"({"a" 1})", false},
        {"a missing comma", R"({"a":1 "b":2})", false},
        {"something after the object", R"({"a":1} x)", false},
        {"a second object", R"({"a":1}{"b":2})", false},
        {"an unquoted key", R"({a:1})", false},
        {"single quotes", R"({'a':1})", false},
        {"a comment", "{\"a\":1 /* c */}", false},
        {"an unterminated text", R"({"a":"b)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Json> plain = ParsePlainObject(c.body);
        // Checked in both directions: a body that the one-pass reader starts or stops accepting
        // fails here even if its reading is right.
        EXPECT_EQ(plain.has_value(), c.plain);
        if (plain) {
            EXPECT_TRUE(SameTree(*plain, Nlohmann(c.body))) << plain->dump();
        }
        // Runs for every case, so bodies left by the one-pass reader are compared too, including
        // those where both results are discarded.
        EXPECT_TRUE(SameTree(ParseBody(c.body), Nlohmann(c.body)));
    }
}

// Every body one edit away from a real post: each one cut short, and each byte replaced by one of the
// characters that change what JSON means.
TEST(PlainJsonTest, EveryBodyOneEditFromAPostIsReadAsNlohmannReadsIt) {
    std::vector<std::string> bodies;
    // Starts at length 0, the empty body, and stops one byte before the whole post.
    for (std::size_t n = 0; n < kScorePost.size(); ++n) bodies.push_back(kScorePost.substr(0, n));
    // The NUL is appended separately because the literal ends at its first one. With 22 characters
    // per position, the 9 of 900 becomes 0 and gives 000, a leading zero that is not JSON, while a
    // 0 put over an existing 0 gives the post unchanged.
    for (std::size_t i = 0; i < kScorePost.size(); ++i)
        for (char c : std::string("\"\\{}[]:,.-+eE0 \t\x01\x7f\x80tn") + '\0') {
            std::string b = kScorePost;
            b[i] = c;
            bodies.push_back(std::move(b));
        }
    int plain = 0;
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // Which bodies are read in one pass is not laid down here; only that a body which is read
        // gives nlohmann's tree.
        if (const std::optional<Json> read = ParsePlainObject(body)) {
            ++plain;
            ASSERT_TRUE(SameTree(*read, Nlohmann(body))) << read->dump();
        }
        ASSERT_TRUE(SameTree(ParseBody(body), Nlohmann(body)));
    }
    // The edits inside texts and digits keep many of them plain: the comparison above did see both readers.
    EXPECT_GT(plain, 100);
}

}  // namespace
