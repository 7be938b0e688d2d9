/*
 * Checks the encoder and decoder three ways: against fixed pairs, against each other on generated
 * bytes, and on text with whitespace or malformed padding. The decoder's result is tested as a
 * bool before it is dereferenced, which keeps a refused text apart from decoded bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/RandomGenerator.h"

namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(Base64, Rfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(eng::Base64Encode(plain), encoded);
        auto decoded = eng::Base64Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(Text(*decoded), plain);
    }
}

TEST(Base64, RoundTripsEveryByteAndLength) {
    eng::RandomGenerator g(3);
    for (int length = 0; length < 70; ++length) {
        std::vector<uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<uint8_t>(g.Range(0, 256));
        // The zero-length round becomes a buffer of 0 to 255 in order, so each byte value is
        // covered whatever the generator draws.
        if (length == 0) {
            bytes.resize(256);
            for (int i = 0; i < 256; ++i) bytes[i] = static_cast<uint8_t>(i);
        }
        auto decoded = eng::Base64Decode(eng::Base64Encode(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, LineBreaksAndSpacesAreSkipped) {
    // Whitespace is dropped even between the two padding signs, so this reads as Zm9v, YmFy, Zg==
    // and gives foo, bar, f.
    auto decoded = eng::Base64Decode("Zm9v\r\nYmFy\n Zg= =\n");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Text(*decoded), "foobarf");
}

TEST(Base64, InvalidTextGivesNone) {
    for (const char* bad :
         {"Zg=", "Zg", "Z", "Z===", "====", "Zm9v!", "=Zm9", "Zg==Zg==", "Zm9-", "Zm_v", "Zg=a", "Zm9v\xC3\xA9"}) {
        EXPECT_FALSE(eng::Base64Decode(bad)) << bad;
    }
}

}  // namespace
