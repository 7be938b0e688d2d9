#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What player data needs of subsystems that sit above it (analytics, install referrer, the device's
// language). Those subsystems fill these in at start-up; until they do, the defaults below apply (events are
// dropped, "zaze" installs are told by their stored key, the language is the platform's (eng::Device)).
// Tests replace them to watch the calls. Main thread only.
struct PlayerServiceHooks {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The analytics facade's start (AnalyticsSDKManager.InitSDK without a callback).
    static inline std::function<void()> startAnalytics;
    // One analytics event by its sender's name ("GameStart", "Dailycurrency", "s_dailySkinPack",
    // "s_daily_Currency_Gold_Stamina_Get_Cost", "Shop_SkinSet_NoCloud", "Shop_CloudSet") with its values.
    static inline std::function<void(const std::string& sender, const Params& params)> sendEvent;
    // Whether the install came from the marked campaign.
    static inline std::function<bool()> isAdsFromZAZE;
    // The device language as the platform's enumeration name ("English", "ChineseSimplified", ...).
    static inline std::function<std::string()> systemLanguage;
    // The rewarded-video door (PMSDKManager): whether one is ready, and showing one with a placement and a
    // callback told once whether the reward was earned (false from the show: nothing will be told).
    static inline std::function<bool()> canRewardAdReady;
    static inline std::function<bool(std::function<void(bool)>, const std::string&)> showRewardAd;

    static void StartAnalytics();
    static void SendEvent(const std::string& sender, const Params& params);
    static bool IsAdsFromZAZE();
    static std::string SystemLanguage();
    // Without the door no video is ready and none is shown.
    static bool CanRewardAdReady();
    static bool ShowRewardAd(std::function<void(bool)> callback, const std::string& placement);
    // Back to the defaults.
    static void Reset();
};
