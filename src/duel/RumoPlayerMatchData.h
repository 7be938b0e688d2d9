/*
 * Gives the property names one shared spelling; writer and reader must use identical text, so
 * changing a value here breaks the exchange with differing builds.
 */
#pragma once

// Keys of the match profile's player properties.
struct RumoPlayerMatchData {
    static constexpr const char* matchCount = "matchCount";
    static constexpr const char* matchRate = "matchRate";
    static constexpr const char* skinData = "skinData";
    static constexpr const char* zelmorUserID = "zelmorUserID";
    static constexpr const char* country = "country";
    static constexpr const char* gadgetEquiped = "gadgetEquiped";
    static constexpr const char* integralRank = "integralRank";
};
