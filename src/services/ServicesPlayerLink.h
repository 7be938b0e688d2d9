#pragma once
#include <string>
#include <string_view>

// The remote values that the home window copies into the player record, already checked.
struct ServerParams {
    bool isPVP = true;
    bool IsNorGameAD = false;
    int NorGameADCount = 1;
    int NorGameADTime = 180;
    bool IsGameEndAD = true;
    int DailyCheckinMul_OL = 5;
    int PVPLoseSub_OL = 1;
    float PMMergeTipTime_OL = 6.0f;
};

// Everything the services read or write of player data passes here. Main thread only.
class ServicesPlayerLink {
public:
    // Once-per-install and once-a-day analytics keys (PlayerSave_PMEventMgr): true only the first time.
    static bool AddPMEventSave(std::string_view key);
    static bool AddPMEventSaveDaily(std::string_view key);
    // The player record's classic-game counter, and the first-ten-presses counter (set without saving).
    static int gamesetCount_MainGame();
    static int gameFirstTenEvent();
    static void gameFirstTenEvent(int value);
    // Stores the values in the player record through its non-saving setters, then saves it once.
    static void StoreServerParams(const ServerParams& params);

    // Whether the store holds a player record ("playerSave_PlayerData").
    static bool HasPlayerRecord();
};
