#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/RoomTypes.h"
#include "player/SaveGroups.h"

namespace eng {
class RoomClient;
}

// The match profile as properties of a room-service player. Every reader type-checks the peer's value and
// answers the documented default when it is missing or of another type.
class PlayerMatchDataExtensions {
public:
    // Shown names are cut to this many characters (UTF-8 aware).
    static constexpr std::size_t kMaxNickNameChars = 20;

    // Sets the seven properties on the local player in one request; a refused request is logged.
    static bool setMatchData(eng::RoomClient& client, const std::string& zelmorUserID, const std::string& country,
                             int matchCount, float matchRate, const std::map<cfg::SkinType, PlumoraSkinSave>& skinData,
                             const std::vector<int>& gadgetEquiped, int integralRank);

    static int GetMatchCount(const eng::RoomPlayer& player);
    static float GetMatchRate(const eng::RoomPlayer& player);
    static std::optional<std::map<cfg::SkinType, PlumoraSkinSave>> GetSkinData(const eng::RoomPlayer& player);
    // Without the property: "zelmorUser" and a new random number from 1 to 9998 at every read.
    static std::string GetMatchZelmorUserID(const eng::RoomPlayer& player);
    static std::string GetMatchCountry(const eng::RoomPlayer& player);
    // At most maxCount ids (the duel's equip limit).
    static std::optional<std::vector<int>> GetGadgetEquiped(const eng::RoomPlayer& player, std::size_t maxCount = 3);
    static int GetIntegralRank(const eng::RoomPlayer& player);
    static std::string GetNickName(const eng::RoomPlayer& player);
};
