#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/AnalyticsParams.h"

// Senders of the rewarded-video funnel, the app activation and the daily currency report. Each clears the
// shared map, fills it and hands it to AnalyticsSDKManager::SendEvent. Main thread only.
class BasicEvent {
public:
    static void VideoTrigger(std::string_view prop);
    // Only for the day's first request.
    static void UserDailyFirstVideoTrigger(std::string_view prop);
    static void VideoNotReady(std::string_view prop);
    static void ImpVideo(std::string_view prop);
    static void RewardVideoFinish(std::string_view prop);
    static void ClickVideo(std::string_view prop);
    static void ActivateApp();
    // One int parameter per entry, in order; nothing for an absent map.
    static void Dailycurrency(const std::vector<std::pair<std::string, int>>* map);

    static inline AnalyticsParams eventDic;
};
