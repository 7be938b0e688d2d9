// The duel's byte layouts: every worked example, round trips, and payloads cut short or overlong.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "duel/DuelPayloads.h"
#include "duel/PMLocal.h"
#include "duel/PlayerMatchDataExtensions.h"
#include "duel/RumonetCusSerialTool.h"
#include "engine/net/BitBuffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a skin set from plain type and id numbers. Entries are keyed by the type stored in the
// record, so a repeated type would overwrite the earlier one.
std::map<cfg::SkinType, PlumoraSkinSave> Skins(std::initializer_list<std::pair<int, int>> entries) {
    std::map<cfg::SkinType, PlumoraSkinSave> m;
    for (auto [type, id] : entries) {
        PlumoraSkinSave s;
        s.SetData(static_cast<cfg::SkinType>(type), id);
        m[s.SkinType] = s;
    }
    return m;
}

// One buffer and one output vector serve all the writes. Each expected value holds only the latest
// payload, so a writer must replace what the previous one left.
TEST(DuelWire, WorkedExamplesEncodeToTheirBytes) {
    eng::BitBuffer b(128);
    Bytes out;
    PlumoraData drop;
    drop.Init(5, 3, {300, 1200}, {0, 0}, true);
    DuelPayloads::WriteSpawn(b, drop, true, out);
    // Numbers are varints with the low seven bits first: 300 is 2 * 128 + 44, giving AC 02, and
    // 1200 is 9 * 128 + 48, giving B0 09. The lowest bit of the last byte is the isNew argument,
    // which is why the next payload differs only there.
    EXPECT_EQ(out, (Bytes{0x05, 0x03, 0xAC, 0x02, 0xB0, 0x09, 0x03}));
    DuelPayloads::WriteSpawn(b, drop, false, out);
    EXPECT_EQ(out, (Bytes{0x05, 0x03, 0xAC, 0x02, 0xB0, 0x09, 0x02}));

    PMLocal p;
    ASSERT_TRUE(p.SetLocal(7, {10, 20}, {-3, 0}));
    DuelPayloads::WriteSnapshot(b, {{"7", p}}, out);
    // A count of 1, then id 7, x 10, y 20 and the two speeds. Speeds are zigzag coded, so -3
    // becomes 5.
    EXPECT_EQ(out, (Bytes{0x01, 0x07, 0x0A, 0x14, 0x05, 0x00}));
    DuelPayloads::WriteSnapshot(b, {}, out);
    EXPECT_EQ(out, Bytes{0x00});

    DuelPayloads::WriteGadgetPos(b, {300, 20}, out);
    EXPECT_EQ(out, (Bytes{0xAC, 0x02, 0x14}));
    // A gadget just left of the origin stays at the left edge instead of wrapping to the far right.
    DuelPayloads::WriteGadgetPos(b, {-3, 20}, out);
    EXPECT_EQ(out, (Bytes{0x00, 0x14}));

    struct Z {
        int16_t v;
        Bytes bytes;
    };
    // Zigzag maps -1 to 1 and 1 to 2, so small speeds of either sign stay short. The two ends of
    // the range become 65535 and 65534, which take three bytes.
    for (const Z& z : {Z{-1, {0x01}}, Z{1, {0x02}}, Z{-32768, {0xFF, 0xFF, 0x03}}, Z{32767, {0xFE, 0xFF, 0x03}}}) {
        b.Clear();
        b.WriteS16Z(z.v);
        EXPECT_EQ(b.ToBytes(), z.bytes) << z.v;
        b.Load(z.bytes);
        int16_t back = 0;
        EXPECT_TRUE(b.ReadS16Z(back));
        EXPECT_EQ(back, z.v);
    }

    // The count and all fields are zigzag coded here: two entries give 04, skin 5 gives 0A, type
    // 11 gives 16.
    EXPECT_EQ(RumonetCusSerialTool::EncodeSkinData(Skins({{0, 5}, {11, 2}})), (Bytes{0x04, 0x00, 0x0A, 0x16, 0x04}));
    EXPECT_EQ(RumonetCusSerialTool::EncodeSkinData({}), Bytes{0x00});
    auto full = Skins({{0, 8191},
                       {1, 8191},
                       {2, 8191},
                       {3, 8191},
                       {4, 8191},
                       {5, 8191},
                       {6, 8191},
                       {7, 8191},
                       {8, 8191},
                       {9, 8191},
                       {10, 8191},
                       {11, 8191},
                       {12, 8191}});
    // 8191 is the largest id whose zigzag form, 16382, still fits two bytes. Thirteen entries of
    // three bytes plus one for the count make exactly 40.
    EXPECT_LE(RumonetCusSerialTool::EncodeSkinData(full).size(), 40u);
    EXPECT_EQ(RumonetCusSerialTool::ParseSkinData(RumonetCusSerialTool::EncodeSkinData(full))->size(), 13u);
}

TEST(DuelWire, ReadersGiveBackWhatWasWritten) {
    eng::BitBuffer b(128);
    Bytes out;
    PlumoraData top;
    // 65535 is the highest id that 16 bits can hold, so this takes the longest id encoding through
    // the reader.
    top.Init(65535, 11, {1079, 1919}, {0, 0}, true);
    DuelPayloads::WriteSpawn(b, top, false, out);
    auto spawn = DuelPayloads::ReadSpawn(b, out);
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->data.id, 65535);
    EXPECT_EQ(spawn->data.level, 11);
    EXPECT_EQ(spawn->data.GetPos(), (eng::Vec2{1079, 1919}));
    EXPECT_FALSE(spawn->isNew);
    EXPECT_TRUE(spawn->data.isActive);

    std::map<std::string, PMLocal> entries;
    for (int i = 1; i <= 40; ++i) entries[std::to_string(i)].SetLocal(i, {i * 20.f, i * 40.f}, {-i * 100.f, i * 3.f});
    DuelPayloads::WriteSnapshot(b, entries, out);
    auto snap = DuelPayloads::ReadSnapshot(b, out);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->entries, entries);

    // 70000 does not fit in 16 bits, so skin ids need a wider range than piece ids.
    auto skins = Skins({{0, 5}, {3, 70000}, {12, 1}});
    EXPECT_EQ(RumonetCusSerialTool::ParseSkinData(RumonetCusSerialTool::EncodeSkinData(skins))->size(), 3u);
    auto empty = RumonetCusSerialTool::ParseSkinData(Bytes{0x00});
    // An empty set is a valid result and differs from a refused payload, which gives no value at
    // all.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(DuelWire, MalformedPayloadsAreRefusedWhole) {
    eng::BitBuffer b(128);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // AC has its continuation bit set and nothing follows it. FF FF 04 decodes to 81919, above
    // 65535. The four-byte form stands for a mere 5 but is refused for its length, as three bytes
    // are enough for any 16-bit value.
    for (const Case& c : {Case{"empty", {}}, Case{"cut inside a field", {0x05, 0x03, 0xAC}},
                          Case{"varint past 16 bits", {0x05, 0x03, 0xFF, 0xFF, 0x04, 0x01, 0x01}},
                          Case{"varint of four bytes", {0x85, 0x80, 0x80, 0x00, 0x03, 0x01, 0x01, 0x01}}})
        EXPECT_FALSE(DuelPayloads::ReadSpawn(b, c.bytes)) << c.what;
    // The first count promises two entries where the bytes hold one. FF FF 03 claims 65535 entries
    // with five bytes left. The overlong varint spells id 7 in five bytes.
    for (const Case& c : {Case{"empty", {}}, Case{"count beyond the bytes", {0x02, 0x07, 0x0A, 0x14, 0x05, 0x00}},
                          Case{"huge count", {0xFF, 0xFF, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01}},
                          Case{"cut entry", {0x01, 0x07, 0x0A, 0x14, 0x05}},
                          Case{"overlong varint", {0x01, 0x87, 0x80, 0x80, 0x80, 0x00, 0x0A, 0x14, 0x05, 0x00}}})
        EXPECT_FALSE(DuelPayloads::ReadSnapshot(b, c.bytes)) << c.what;
    EXPECT_FALSE(DuelPayloads::ReadGadgetPos(b, Bytes{0xAC}));
    // Bytes after the last field are ignored.
    EXPECT_TRUE(DuelPayloads::ReadGadgetPos(b, Bytes{0xAC, 0x02, 0x14, 0x99, 0x99}));

    // 06 is a zigzag count of 3 with a single pair behind it; 80 announces another byte that never
    // comes.
    for (const Case& c : {Case{"empty", {}}, Case{"count beyond the bytes", {0x06, 0x00, 0x0A}},
                          Case{"cut varint", {0x02, 0x00, 0x80}}})
        EXPECT_FALSE(RumonetCusSerialTool::ParseSkinData(c.bytes)) << c.what;
}

TEST(DuelWire, DuplicatesKeepTheFirstAndReadPastTheRest) {
    eng::BitBuffer b(128);
    // Three entries, the second repeating id 7: the third must still be read right.
    Bytes snap{0x03, 0x07, 0x0A, 0x14, 0x05, 0x00, 0x07, 0x63, 0x63, 0x00, 0x00, 0x08, 0x01, 0x02, 0x00, 0x02};
    auto s = DuelPayloads::ReadSnapshot(b, snap);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->entries.size(), 2u);
    // The repeated entry carries 99 (hex 63) for x and y, so 10 shows that the first one was kept.
    EXPECT_EQ(s->entries["7"].x, 10);
    EXPECT_EQ(s->entries["8"].GetSpeed(), (eng::Vec2{0, 1}));
    EXPECT_EQ(s->duplicates, std::vector<std::string>{"7"});

    // Skin type 0 twice keeps skin 5; a negative count is an empty set; unknown types are skipped.
    auto skins = RumonetCusSerialTool::ParseSkinData(Bytes{0x06, 0x00, 0x0A, 0x00, 0x02, 0x16, 0x04});
    ASSERT_TRUE(skins);
    EXPECT_EQ(skins->at(cfg::SkinType::Plumora_1).SkinID, 5);
    EXPECT_EQ(skins->at(cfg::SkinType::BG).SkinID, 2);
    // 01 is zigzag for -1, the negative count.
    EXPECT_TRUE(RumonetCusSerialTool::ParseSkinData(Bytes{0x01})->empty());
    // One entry of type 13 (1A), just past the known types 0 to 12. It is dropped, but the payload
    // as a whole is accepted.
    EXPECT_TRUE(RumonetCusSerialTool::ParseSkinData(Bytes{0x02, 0x1A, 0x02})->empty());
}

TEST(DuelWire, SetLocalKeepsPiecesInsideTheBox) {
    struct Case {
        eng::Vec2 pos, speed;
        bool ok;
        PMLocal stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The limit of -50 is itself outside, on either axis. Between it and zero the position is
    // stored as 0, and 70000 is held at 65535. Fractions are cut towards zero, so speeds 2.9 and
    // -2.9 become 2 and -2. An infinite speed is stored as 0, and -40000 stops at -32768.
    for (const Case& c :
         {Case{{-49.9f, 10.7f}, {2.9f, -2.9f}, true, {3, 0, 10, 2, -2}}, Case{{-50, 10}, {0, 0}, false, {}},
          Case{{10, -50}, {0, 0}, false, {}}, Case{{70000, 5}, {inf, -40000}, true, {3, 65535, 5, 0, -32768}}}) {
        PMLocal p;
        EXPECT_EQ(p.SetLocal(3, c.pos, c.speed), c.ok);
        EXPECT_EQ(p, c.stored);
    }
    // x is checked first: both out names x.
    PMLocal p;
    // A recognisable id set beforehand shows that a refused call leaves the record as it was.
    p.id = 9;
    EXPECT_FALSE(p.SetLocal(3, {-60, -60}, {0, 0}));
    EXPECT_EQ(p.id, 9);

    uint16_t id = 0;
    // Only plain decimal digits within 16 bits are accepted: no sign, no space, and no leading
    // zero, so 07 is refused although it would read as 7.
    for (const char* bad : {"", "-1", "+2", "65536", "07", "1 ", "x"}) EXPECT_FALSE(ParsePieceId(bad, id)) << bad;
    EXPECT_TRUE(ParsePieceId("65535", id));
    EXPECT_EQ(id, 65535);
}

// The player starts without any properties, so the first block reads the fallback of each getter.
TEST(DuelWire, ProfileReadersTypeCheckAndFallBack) {
    eng::RoomPlayer p;
    using X = PlayerMatchDataExtensions;
    EXPECT_EQ(X::GetMatchCount(p), 0);
    EXPECT_EQ(X::GetMatchRate(p), 0.f);
    EXPECT_FALSE(X::GetSkinData(p));
    EXPECT_EQ(X::GetMatchCountry(p), "zelmorChina");
    EXPECT_FALSE(X::GetGadgetEquiped(p));
    EXPECT_EQ(X::GetIntegralRank(p), -1);
    std::set<std::string> ids;
    // A single repeat could happen by chance, so twenty reads are collected and at least two must
    // differ.
    for (int i = 0; i < 20; ++i) ids.insert(X::GetMatchZelmorUserID(p));
    EXPECT_GT(ids.size(), 1u);  // redrawn at every read
    EXPECT_EQ(ids.begin()->rfind("zelmorUser", 0), 0u);

    // Values of the wrong kind count as missing; lists and names are capped.
    p.properties.Set("matchCount", eng::RoomValue("12"));
    // A rate above 1 is held at 1.
    p.properties.Set("matchRate", eng::RoomValue(7.5f));
    p.properties.Set("skinData", eng::RoomValue(int32_t{4}));
    p.properties.Set("gadgetEquiped", eng::RoomValue(std::vector<int32_t>(500, 60001)));
    p.nickname = std::string(300, 'a');
    EXPECT_EQ(X::GetMatchCount(p), 0);
    EXPECT_EQ(X::GetMatchRate(p), 1.f);
    EXPECT_FALSE(X::GetSkinData(p));
    // 500 gadgets are cut to 3, and the name of 300 letters below to 20, which bounds what an
    // oversized profile can bring in.
    EXPECT_EQ(X::GetGadgetEquiped(p)->size(), 3u);
    EXPECT_EQ(X::GetNickName(p).size(), 20u);
}

}  // namespace
