#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Hook.h"

// What player data needs of the services, which sit above it. The start-up installs the hooks (its step 9,
// before the global settings manager starts); the campaign mark and the language are read directly.
// Main thread only.
struct PlayerServiceHooks {
    using Params = std::vector<std::pair<std::string, std::string>>;

    // The analytics facade's start (AnalyticsSDKManager.InitSDK without a callback).
    static inline eng::Hook<void()> startAnalytics{"PlayerServiceHooks::startAnalytics", eng::HookNeed::Required};
    // One analytics event by its sender's name ("GameStart", "Dailycurrency", "s_dailySkinPack",
    // "s_daily_Currency_Gold_Stamina_Get_Cost", "Shop_SkinSet_NoCloud", "Shop_CloudSet") with its values.
    static inline eng::Hook<void(const std::string& sender, const Params& params)> sendEvent{
        "PlayerServiceHooks::sendEvent", eng::HookNeed::Required};
    // The rewarded-video door (PMSDKManager): whether one is ready, and showing one with a placement and a
    // callback told once whether the reward was earned (false from the show: nothing will be told).
    static inline eng::Hook<bool()> canRewardAdReady{"PlayerServiceHooks::canRewardAdReady", eng::HookNeed::Required};
    static inline eng::Hook<bool(std::function<void(bool)>, const std::string&)> showRewardAd{
        "PlayerServiceHooks::showRewardAd", eng::HookNeed::Required};

    static void StartAnalytics() { startAnalytics(); }
    static void SendEvent(const std::string& sender, const Params& params) { sendEvent(sender, params); }
    // Whether the install came from the marked campaign: the install referrer's stored mark.
    static bool IsAdsFromZAZE();
    // The device language as the platform's enumeration name ("English", "ChineseSimplified", ...).
    static std::string SystemLanguage();
    static bool CanRewardAdReady() { return canRewardAdReady(); }
    static bool ShowRewardAd(std::function<void(bool)> callback, const std::string& placement) {
        return showRewardAd(std::move(callback), placement);
    }
};
