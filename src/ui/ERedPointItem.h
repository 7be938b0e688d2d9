#pragma once

namespace Vorn {

// Badge keys. Members without a raiser in the game are kept for their values.
enum class ERedPointItem {
    None = 0,
    VersionUpdate = 1,
    PlayerUpgrade = 2,
    DailyReward = 3,
    Quest = 4,
    Achievement = 5,
    Max = 6,  // an ordinary member: the game's own keys follow it
    DailyCheckin = 7,
    Shop_Skin_BG = 8,
    Shop_Skin_Other = 9,
    BabyGoHome = 10,
    Season_Score = 11,
    Season_Integal = 12,
    DailyFreeGold = 13,
    LevelUnlockSkin = 14,
    MonthCard_DailyTipReward = 15,
    DailyRankRedpoint = 16,
    MonthCard_AlreadyBuy_WaitGet = 17,
};

}  // namespace Vorn
