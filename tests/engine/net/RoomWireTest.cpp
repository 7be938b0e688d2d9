#include <gtest/gtest.h>

#include "engine/net/RoomWire.h"

using namespace eng;

namespace {

std::vector<uint8_t> Encode(const RoomValue& v) {
    WireWriter w;
    w.Value(v);
    EXPECT_FALSE(w.Failed());
    return w.Take();
}

TEST(RoomWire, ValuesHaveTheirByteLayout) {
    struct Case {
        const char* what;
        RoomValue value;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"null", RoomValue(), {0x00}},
        {"bool", RoomValue(true), {0x01, 0x01}},
        {"byte", RoomValue(uint8_t{4}), {0x02, 0x04}},
        {"int32", RoomValue(int32_t{-2}), {0x03, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"float32", RoomValue(1.0f), {0x04, 0x00, 0x00, 0x80, 0x3F}},
        {"string", RoomValue("2"), {0x05, 0x01, 0x00, '2'}},
        {"bytes", RoomValue(std::vector<uint8_t>{0xAC, 0x02, 0x14}), {0x06, 0x03, 0x00, 0xAC, 0x02, 0x14}},
        {"int array", RoomValue(std::vector<int32_t>{1, 256}), {0x07, 0x02, 0x00, 1, 0, 0, 0, 0, 1, 0, 0}},
        {"map",
         RoomValue(RoomMap{{"t", RoomValue(int32_t{5})}}),
         {0x08, 0x01, 0x00, 0x01, 0x00, 't', 0x03, 5, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.value), c.bytes) << c.what;
        WireReader r(c.bytes);
        EXPECT_EQ(r.Value(), c.value) << c.what;
        EXPECT_TRUE(r.Done()) << c.what;
        // Every shorter prefix is an overrun.
        for (std::size_t n = 0; n < c.bytes.size(); ++n) {
            WireReader cut(std::span(c.bytes).first(n));
            cut.Value();
            EXPECT_FALSE(cut.Ok()) << c.what << " cut at " << n;
        }
    }
}

TEST(RoomWire, ReadersRejectUnknownTagsAndLimits) {
    auto rejected = [](std::vector<uint8_t> bytes) {
        WireReader r(bytes);
        r.Value();
        return !r.Ok();
    };
    EXPECT_TRUE(rejected({0x09}));
    EXPECT_TRUE(rejected({0x01, 0x02})) << "a bool is 0 or 1";
    std::vector<uint8_t> longString = {0x05, 0x01, 0x01};  // 257 bytes
    longString.resize(3 + 257, 'a');
    EXPECT_TRUE(rejected(longString));
    std::vector<uint8_t> bigBytes = {0x06, 0x01, 0x10};  // 4097 bytes
    bigBytes.resize(3 + 4097, 0);
    EXPECT_TRUE(rejected(bigBytes));
    EXPECT_TRUE(rejected({0x07, 65, 0x00})) << "int arrays hold at most 64";
    EXPECT_TRUE(rejected({0x08, 33, 0x00})) << "maps hold at most 32";
    // Maps nested deeper than the limit.
    std::vector<uint8_t> deep;
    for (int i = 0; i < 6; ++i) deep.insert(deep.end(), {0x08, 0x01, 0x00, 0x01, 0x00, 'k'});
    deep.push_back(0x00);
    EXPECT_TRUE(rejected(deep));

    WireWriter w;
    w.Str(std::string(257, 'x'));
    EXPECT_TRUE(w.Failed()) << "writers refuse what readers would reject";
}

}  // namespace
