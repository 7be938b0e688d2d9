/*
 * Runs the rewarded video cycle on top of the ad service: initialise, load, show, answer the
 * caller, load again. OnInit starts the service, and OnSdkInitialized then registers the ad
 * callbacks and requests the first video. ShowRewardAd queues the caller's callback in
 * _SuccesfulRewardAD; OnRewardReceived only notes the reward in _getReward, and OnHidden or
 * OnDisplayFailed empties the queue with the result. Paid impressions take a separate path through
 * SendTaichiAndARO, which reuses eventDic for its events and keeps a running total in the
 * preferences.
 */
#include "services/PMSDKManager.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/platform/services/AdMediationService.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/prefs/PrefStore.h"
#include "engine/task/Routine.h"
#include "services/AnalyticsSDKManager.h"
#include "services/AttributionSdkManager.h"
#include "services/BasicEvent.h"
#include "services/ServicesSettings.h"

void PMSDKManager::OnInit() {
    // The flag is static and outlives an instance, so it is put back to false until the service
    // reports that it is ready.
    isInitSuccess = false;
    appKey = ServicesSettings::Current().adSdkKey;
    _rewardAdAID = ServicesSettings::Current().rewardedAdUnitId;
    eng::AdMediationService& service = eng::PlatformServices::Ads();
    eng::Handle<PMSDKManager> self(this);
    // Registered before Initialize, so that the service cannot finish without a listener. The
    // handle is checked on arrival because the manager may be gone by then.
    service.SetInitializedCallback([self] {
        if (PMSDKManager* m = self.Get()) m->OnSdkInitialized();
    });
    service.Initialize(appKey);
    ZelmorDebug::Log("ad mediation: initialising");
}

void PMSDKManager::OnSdkInitialized() {
    _init = true;
    eng::Handle<PMSDKManager> self(this);
    // Wraps a handler so that it gets the manager as its first argument, followed by the service's
    // own arguments, and is skipped when the handle no longer yields a manager. New handlers that
    // touch the manager should go through it too.
    auto guarded = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (PMSDKManager* m = self.Get()) fn(*m, args...);
        };
    };
    eng::RewardedAdCallbacks callbacks;
    // A successful load ends the row of failures that OnLoadFailed counts.
    callbacks.onLoaded = guarded([](PMSDKManager& m, const std::string&, const eng::AdInfo&) { m.retryAttempt = 0; });
    callbacks.onLoadFailed =
        guarded([](PMSDKManager& m, const std::string&, const std::string& error) { m.OnLoadFailed(error); });
    callbacks.onDisplayFailed = guarded([](PMSDKManager& m, const std::string&, const std::string& error,
                                           const eng::AdInfo&) { m.OnDisplayFailed(error); });
    callbacks.onDisplayed = [](const std::string&, const eng::AdInfo&) {};
    callbacks.onClicked =
        guarded([](PMSDKManager& m, const std::string&, const eng::AdInfo&) { BasicEvent::ClickVideo(m._prop); });
    callbacks.onHidden = guarded([](PMSDKManager& m, const std::string&, const eng::AdInfo&) { m.OnHidden(); });
    callbacks.onRewardReceived =
        guarded([](PMSDKManager& m, const std::string&, const eng::AdInfo&) { m.OnRewardReceived(); });
    callbacks.onRevenuePaid = guarded([](PMSDKManager& m, const std::string&, const eng::AdInfo& info) {
        m.SendTaichiAndARO(info.networkName, info.adUnitIdentifier, info.adFormat, info.revenue);
    });
    eng::PlatformServices::Ads().SetRewardedCallbacks(std::move(callbacks));
    if (_canVideo) LoadRewardedAd();
    // Interstitial, banner and app-open ads are never set up: the player is entitled to none of them.
    isInitSuccess = true;
    ZelmorDebug::Log("ad mediation initialised", ZelmorDebug::kGreen);
}

void PMSDKManager::LoadRewardedAd() {
    ZelmorDebug::LogWarning("激励开始加载");
    eng::PlatformServices::Ads().LoadRewarded(_rewardAdAID);
}

// Load, failure and retry form a loop through the service's callback: a failure waits waitSecond
// (2 seconds by default), then loads again, with the same wait each time and no upper limit on
// attempts.
void PMSDKManager::OnLoadFailed(const std::string& error) {
    ZelmorDebug::LogWarning("激励加载失败：" + error);
    ++retryAttempt;
    StartRoutine(RetryLoad());
}

eng::Routine PMSDKManager::RetryLoad() {
    co_yield eng::WaitForSeconds{waitSecond};
    LoadRewardedAd();
}

bool PMSDKManager::CanRewardAdReady() {
    return _canVideo && eng::PlatformServices::Ads().IsRewardedReady(_rewardAdAID);
}

bool PMSDKManager::ShowRewardAd(std::function<void(bool)> callback, const std::string& placement) {
    ZelmorDebug::Log("加载视频");
    // Both trigger events go out before the checks, so they also count requests that end without a
    // video.
    BasicEvent::VideoTrigger(placement);
    BasicEvent::UserDailyFirstVideoTrigger(placement);
    // With videos switched off the callback is answered right here, inside the call. That is why
    // the result is true: the caller has been told, and must not treat the request as unanswered.
    if (!_canVideo) {
        if (callback) callback(false);
        return true;
    }
    if (!_init) {
        ZelmorDebug::LogError("广告SDK未初始化!");
        return false;
    }
    eng::AdMediationService& service = eng::PlatformServices::Ads();
    if (!service.IsRewardedReady(_rewardAdAID)) {
        ZelmorDebug::LogError("奖励广告未初始化!");
        BasicEvent::VideoNotReady(placement);
        return false;
    }
    ZelmorDebug::LogError("视频广告播放成功");
    // Clears what an earlier video left behind; otherwise a reward reported after its close would
    // be credited to this one.
    _getReward = false;
    // Queued before the video is requested, so the callback is in place when the service reports a
    // result.
    if (callback) _SuccesfulRewardAD.push_back(std::move(callback));
    service.ShowRewarded(_rewardAdAID);
    BasicEvent::ImpVideo(placement);
    _prop = placement;
    isPlayVideo = true;
    return true;
}

// The caller is not told here, only at the close. OnHidden reads _getReward, so the reward has to
// arrive before it to count.
void PMSDKManager::OnRewardReceived() {
    BasicEvent::RewardVideoFinish(_prop);
    isPlayVideo = false;
    _getReward = true;
}

void PMSDKManager::OnHidden() {
    // The state is clean before the callbacks run, so a callback may ask for the next video.
    bool rewarded = _getReward;
    // Taken out of the member first: a callback may call ShowRewardAd, which appends to that
    // vector and could invalidate the loop below. The clear makes the moved-from vector certain to
    // be empty.
    std::vector<std::function<void(bool)>> pending = std::move(_SuccesfulRewardAD);
    _SuccesfulRewardAD.clear();
    _getReward = false;
    isPlayVideo = false;
    LoadRewardedAd();
    for (auto& callback : pending) callback(rewarded);
}

// Ends the request as OnHidden does, but answers false whatever _getReward says, and also asks for
// a new video.
void PMSDKManager::OnDisplayFailed(const std::string& error) {
    ZelmorDebug::LogError("激励视频播放失败：" + error);
    // The callers waiting for this video learn now that it earned nothing, instead of inheriting the
    // next video's result.
    std::vector<std::function<void(bool)>> pending = std::move(_SuccesfulRewardAD);
    _SuccesfulRewardAD.clear();
    _getReward = false;
    isPlayVideo = false;
    LoadRewardedAd();
    for (auto& callback : pending) callback(false);
}

// Interstitials are never shown; the request is only logged so the moments that ask for one can be seen.
bool PMSDKManager::ShowInterstitialAd(const std::string& placement) {
    ZelmorDebug::Log("interstitial request " + placement + ": nothing shown");
    return true;
}

void PMSDKManager::SendTaichiAndARO(const std::string& networkName, const std::string& adUnitId,
                                    const std::string& adFormat, double revenue) {
    ZelmorDebug::Log(eng::Format("ad impression: network {0}, unit {1}, format {2}, revenue {3}", networkName, adUnitId,
                                 adFormat, revenue));
    AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance();
    eventDic.Clear();
    eventDic.Set("ad_platform", "appLovin");
    eventDic.Set("ad_source", networkName);
    eventDic.Set("ad_unit_name", adUnitId);
    eventDic.Set("ad_format", adFormat);
    eventDic.Set("value", revenue);
    eventDic.Set("currency", "USD");
    if (analytics) analytics->SendEvent("ad_impression", eventDic);

    // Attribution gets positive revenue only. The "ad_impression" event has already gone out by
    // now, with zero or negative values as well.
    if (revenue > 0) {
        if (AttributionSdkManager* attribution = AttributionSdkManager::Instance())
            attribution->ReportAdRevenue(networkName, "USD", revenue);
    } else {
        ZelmorDebug::LogError("Failed to parse valid revenue value from ad info or revenue is not greater than 0");
    }

    // The total is kept as a float, as stored: a sum of exactly 0.01 lands just below it and waits.
    eng::PrefStore& prefs = eng::PrefStore::Current();
    float stored = prefs.GetFloat(kRevenueTotalKey, 0.0f);
    float sum = static_cast<float>(revenue + static_cast<double>(stored));
    // Small amounts are collected until they reach 0.01. With 0.004 stored, an impression of 0.005
    // stores about 0.009 and sends nothing; another 0.002 makes about 0.011, which is sent whole,
    // and the total restarts at 0 without carrying a remainder.
    if (static_cast<double>(sum) >= 0.01) {
        eventDic.Clear();
        eventDic.Set("value", sum);
        eventDic.Set("currency", "USD");
        if (analytics) analytics->SendEvent("Total_Ads_Revenue_001", eventDic);
        sum = 0;
    }
    // Written after each impression, whether or not the event was sent, so the next one continues
    // from the right total.
    prefs.SetFloat(kRevenueTotalKey, sum);
    prefs.Save();
}
