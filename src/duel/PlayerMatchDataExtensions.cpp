/*
 * Writes a player's match profile into room properties and reads it back from any room player.
 * setMatchData gathers the values in one map and sends them in a single request; the getters look
 * up the same keys, check the stored type and fall back to a default or nullopt. Peers supply
 * these values, so rate, gadget count and name length are also bounded on reading.
 */
#include "duel/PlayerMatchDataExtensions.h"

#include <cmath>

#include "duel/RumoPlayerMatchData.h"
#include "duel/RumonetCusSerialTool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/net/RoomClient.h"

bool PlayerMatchDataExtensions::setMatchData(eng::RoomClient& client, const std::string& zelmorUserID,
                                             const std::string& country, int matchCount, float matchRate,
                                             const std::map<cfg::SkinType, PlumoraSkinSave>& skinData,
                                             const std::vector<int>& gadgetEquiped, int integralRank) {
    eng::RoomMap props;
    props.Set(RumoPlayerMatchData::matchCount, eng::RoomValue(int32_t{matchCount}));
    props.Set(RumoPlayerMatchData::matchRate, eng::RoomValue(matchRate));
    props.Set(RumoPlayerMatchData::skinData, eng::RoomValue(RumonetCusSerialTool::EncodeSkinData(skinData)));
    props.Set(RumoPlayerMatchData::zelmorUserID, eng::RoomValue(zelmorUserID));
    props.Set(RumoPlayerMatchData::country, eng::RoomValue(country));
    props.Set(RumoPlayerMatchData::gadgetEquiped,
              eng::RoomValue(std::vector<int32_t>(gadgetEquiped.begin(), gadgetEquiped.end())));
    props.Set(RumoPlayerMatchData::integralRank, eng::RoomValue(int32_t{integralRank}));
    // The result tells whether the request was accepted, and the caller gets it back besides the
    // log entry.
    bool ok = client.SetCustomProperties(props);
    if (!ok) eng::Log::Error("setMatchData fail!");
    return ok;
}

int PlayerMatchDataExtensions::GetMatchCount(const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::matchCount);
    return v && v->Int() ? *v->Int() : 0;
}

float PlayerMatchDataExtensions::GetMatchRate(const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::matchRate);
    // NaN and infinity are turned away before the clamp, since a NaN would pass through std::clamp
    // unchanged. A sent 1.7 reads as 1, a sent -0.5 as 0.
    if (!v || !v->Float() || !std::isfinite(*v->Float())) return 0;
    return std::clamp(*v->Float(), 0.f, 1.f);
}

std::optional<std::map<cfg::SkinType, PlumoraSkinSave>> PlayerMatchDataExtensions::GetSkinData(
    const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::skinData);
    // nullopt keeps a missing or wrongly typed value apart from a skin map that was sent but is
    // empty.
    if (!v || !v->Bytes()) return std::nullopt;
    return RumonetCusSerialTool::ParseSkinData(*v->Bytes());
}

std::string PlayerMatchDataExtensions::GetMatchZelmorUserID(const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::zelmorUserID);
    if (v && v->String()) return *v->String();
    return "zelmorUser" + std::to_string(eng::Random::Range(1, 9999));
}

std::string PlayerMatchDataExtensions::GetMatchCountry(const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::country);
    return v && v->String() ? *v->String() : "zelmorChina";
}

std::optional<std::vector<int>> PlayerMatchDataExtensions::GetGadgetEquiped(const eng::RoomPlayer& p,
                                                                            std::size_t maxCount) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::gadgetEquiped);
    if (!v || !v->IntArray()) return std::nullopt;
    const auto& ids = *v->IntArray();
    // Taking the smaller of both sizes keeps the end iterator inside the array: five ids with
    // maxCount 3 give the first three, two ids give both.
    std::vector<int> out(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), maxCount)));
    return out;
}

int PlayerMatchDataExtensions::GetIntegralRank(const eng::RoomPlayer& p) {
    const eng::RoomValue* v = p.properties.Get(RumoPlayerMatchData::integralRank);
    // The default is -1 and not 0, so a player without the property differs from one who sent 0.
    return v && v->Int() ? *v->Int() : -1;
}

// Walks the UTF-8 lead bytes to find where the name is cut, so a well-formed character is never
// split. Twenty three-byte characters keep 60 bytes, where a plain byte limit of 20 would cut
// inside the seventh.
std::string PlayerMatchDataExtensions::GetNickName(const eng::RoomPlayer& p) {
    std::size_t chars = 0, i = 0;
    const std::string& s = p.nickname;
    while (i < s.size() && chars < kMaxNickNameChars) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE4 >> 4
        // is 14, so three. A stray continuation byte counts as one character, so the loop moves on
        // with broken input too.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i += len;
        ++chars;
    }
    // A sequence broken off at the end of the name can push i past the size, hence the min.
    return s.substr(0, std::min(i, s.size()));
}
