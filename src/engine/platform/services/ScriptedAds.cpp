/*
 * Records calls and lets the test play the mediation service's side by firing the stored callbacks
 * by hand. The callbacks name `unit`, which ShowRewarded and CompleteLoad keep up to date, and an
 * event whose callback was not set reaches nobody. No order is enforced: Display or GrantReward
 * fires even without a show request.
 */
#include "engine/platform/services/ScriptedAds.h"

namespace eng {

void ScriptedAds::Initialize(const std::string& sdkKey) { initializeCalls.push_back(sdkKey); }

void ScriptedAds::SetRewardedCallbacks(RewardedAdCallbacks callbacks) {
    ++callbackRegistrations;
    callbacks_ = std::move(callbacks);
}

void ScriptedAds::ShowRewarded(const std::string& adUnitId) {
    showRequests.push_back(adUnitId);
    unit = adUnitId;
    // A shown video is used up; the next one needs a successful CompleteLoad, or the test setting
    // `ready`.
    ready = false;
}

void ScriptedAds::CompleteInit() {
    if (onInitialized_) onInitialized_();
}

void ScriptedAds::CompleteLoad(bool ok, const std::string& error) {
    if (!loadRequests.empty()) unit = loadRequests.back();
    if (ok) {
        // Set before the callback, so a handler that asks IsRewardedReady at once sees the new
        // state.
        ready = true;
        if (callbacks_.onLoaded) callbacks_.onLoaded(unit, Info());
    } else {
        ready = false;
        if (callbacks_.onLoadFailed) callbacks_.onLoadFailed(unit, error);
    }
}

void ScriptedAds::Display() {
    if (callbacks_.onDisplayed) callbacks_.onDisplayed(unit, Info());
}

void ScriptedAds::GrantReward() {
    if (callbacks_.onRewardReceived) callbacks_.onRewardReceived(unit, Info());
}

void ScriptedAds::Close() {
    if (callbacks_.onHidden) callbacks_.onHidden(unit, Info());
}

void ScriptedAds::Click() {
    if (callbacks_.onClicked) callbacks_.onClicked(unit, Info());
}

void ScriptedAds::FailDisplay(const std::string& error) {
    if (callbacks_.onDisplayFailed) callbacks_.onDisplayFailed(unit, error, Info());
}

void ScriptedAds::PayRevenue(double revenue, const std::string& network, const std::string& format) {
    if (callbacks_.onRevenuePaid) callbacks_.onRevenuePaid(unit, Info(revenue, network, format));
}

AdInfo ScriptedAds::Info(double revenue, const std::string& network, const std::string& format) const {
    return AdInfo{unit, format, network, revenue};
}

}  // namespace eng
