#pragma once
#include <functional>
#include <string>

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

// Everything the services read or write of player data passes here, so the facades and senders do not
// depend on how the player record is kept. Each hook can be replaced (tests); Reset restores the defaults.
// Main thread only.
class ServicesPlayerLink {
public:
    // Once-per-install and once-a-day analytics keys: true only the first time (the key is then saved).
    static inline std::function<bool(const std::string&)> addPMEventSave;
    static inline std::function<bool(const std::string&)> addPMEventSaveDaily;
    // The player record's classic-game counter and first-ten-presses counter (the latter not saved here).
    static inline std::function<int()> getGamesetCountMainGame;
    static inline std::function<int()> getGameFirstTenEvent;
    static inline std::function<void(int)> setGameFirstTenEvent;
    // Stores the values in the player record through its non-saving setters, then saves it once.
    static inline std::function<void(const ServerParams&)> storeServerParams;

    static bool AddPMEventSave(const std::string& key);
    static bool AddPMEventSaveDaily(const std::string& key);
    static int gamesetCount_MainGame();
    static int gameFirstTenEvent();
    static void gameFirstTenEvent(int value);
    static void StoreServerParams(const ServerParams& params);

    // Whether the store holds a player record ("playerSave_PlayerData").
    static bool HasPlayerRecord();

    static void Reset();
};
