/*
 * Builds each event in the one shared map and sends it at once. The map must be cleared before
 * filling, since it still holds the previous event's values; SendEvent copies it, so reuse is fine
 * even while events are queued.
 */
#include "services/BasicEvent.h"

#include "services/AnalyticsSDKManager.h"
#include "services/ServicesPlayerLink.h"

namespace {

void Send(const char* name) {
    // Without a manager instance the event is dropped, not kept for later.
    if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance())
        analytics->SendEvent(name, BasicEvent::eventDic);
}

void SendType(const char* name, std::string_view prop) {
    BasicEvent::eventDic.Clear();
    BasicEvent::eventDic.Set("type", prop);
    Send(name);
}

}  // namespace

void BasicEvent::VideoTrigger(std::string_view prop) { SendType("s_video_trigger", prop); }

void BasicEvent::UserDailyFirstVideoTrigger(std::string_view prop) {
    // Checked before the shared map is touched, so a refused call leaves it as it was.
    if (!ServicesPlayerLink::AddPMEventSaveDaily("s_user_daily_first_video_trigger")) return;
    SendType("s_user_daily_first_video_trigger", prop);
}

void BasicEvent::VideoNotReady(std::string_view prop) { SendType("s_video_notready", prop); }
void BasicEvent::ImpVideo(std::string_view prop) { SendType("s_video_imp", prop); }
void BasicEvent::RewardVideoFinish(std::string_view prop) { SendType("s_video_reward_finish", prop); }
void BasicEvent::ClickVideo(std::string_view prop) { SendType("s_user_clickvideo", prop); }

void BasicEvent::ActivateApp() {
    eventDic.Clear();
    Send("fb_mobile_activate_app");
}

void BasicEvent::Dailycurrency(const std::vector<std::pair<std::string, int>>* map) {
    // Only a null map is skipped; an empty one still sends the event, with just the common
    // parameters.
    if (!map) return;
    eventDic.Clear();
    for (const auto& [key, value] : *map) eventDic.Set(key, value);
    Send("s_dailycurrency");
}
