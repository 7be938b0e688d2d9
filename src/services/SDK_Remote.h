#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The remote configuration: sets two in-app defaults, fetches (no caching), activates, tells the analytics
// facade, and offers one typed getter per key. Every getter logs its value and answers its fallback when the
// value is missing or does not convert; none throws. Main thread only.
class SDK_Remote {
public:
    // Called once by the analytics facade when the analytics service has started. Returns at once.
    static void InitializeRemote(std::function<void(bool)> onDataLoaded);

    static bool GetIsNorGameAD();                // "IsNorGameAD", fallback false
    static int GetNorGameADCount();              // "NorGameADCount", fallback 1
    static int GetNorGameADTime();               // "NorGameADTime", fallback 180
    static bool GetIsGameEndAD();                // "IsGameEndEventOpen", fallback true
    static int GetdailyRewardMul();              // "DailyRewardMul", fallback 5; at least 1
    static int GetPVPLoseSub();                  // "PVPLoseSub", fallback 1
    static float GetPMMergeTipTime();            // "PMMergeTip" (seconds), fallback 6; finite and not negative
    static bool GetPvpTotalSwitch();             // "pvp_total_switch", fallback true
    static std::int64_t GetPvpVersionCompare();  // "pvp_version_compare", fallback 0
    // The switch is on and the room service's configured app version, a whole number, is at least the
    // compared version.
    static bool GetOpenPvpSwitch();

    // The room service's configured application version: the settings asset's (its default without one).
    static std::string RoomServiceAppVersion();

    // The service's value conversions; none with the reason in `error`.
    static std::optional<bool> ToBool(std::string_view text, std::string& error);
    static std::optional<std::int64_t> ToLong(std::string_view text, std::string& error);
    static std::optional<int> ToInt(std::string_view text, std::string& error);
    static std::optional<float> ToFloat(std::string_view text, std::string& error);

    static inline std::function<void(bool)> m_OnDataLoaded;

private:
    static void FetchDataAsync(int generation);
    static void FetchComplete(int generation, int outcome);
    static void ActivateComplete(int generation, int outcome);
    static inline int generation_ = 0;
};
