#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "services/AnalyticsParams.h"

namespace eng {
struct AdInfo;
class Routine;
}  // namespace eng

// The only door to the ad-mediation service. Its job is the rewarded video: callers ask CanRewardAdReady,
// then ShowRewardAd with a placement and a callback that learns, once, whether the reward was earned. It
// also reports each paid impression. Interstitial, banner and app-open requests answer "nothing shown" at
// once. Lives as long as the application; main thread only.
class PMSDKManager : public SceneSingleton<PMSDKManager> {
    ENG_COMPONENT(PMSDKManager)
public:
    static constexpr const char* kRevenueTotalKey = "TaichiTroasCache";

    PMSDKManager() = default;
    PMSDKManager(const PMSDKManager& other) : SceneSingleton(other) {}

    // Videos are enabled and the service has one loaded. No side effect.
    bool CanRewardAdReady();
    // False: no video for this request and the callback is not called. True: the callback is called exactly
    // once on the main thread, with true only when the reward came before the close.
    bool ShowRewardAd(std::function<void(bool)> callback, const std::string& placement);
    // Nothing is ever shown for these.
    bool ShowInterstitialAd(const std::string& placement);
    void ShowBanner() {}
    void HideBanner() {}

    void LoadRewardedAd();
    // A paid impression: "ad_impression", the attribution report and the running revenue total.
    void SendTaichiAndARO(const std::string& networkName, const std::string& adUnitId, const std::string& adFormat,
                          double revenue);

    std::string appKey;
    std::string _rewardAdAID;
    float waitSecond = 2.0f;  // seconds, game time
    bool _init = false;
    bool _canVideo = true;
    bool isPlayVideo = false;
    bool _getReward = false;
    std::string _prop;
    std::vector<std::function<void(bool)>> _SuccesfulRewardAD;
    static inline bool isInitSuccess = false;
    AnalyticsParams eventDic;
    int retryAttempt = 0;

protected:
    void OnInit() override;

private:
    void OnSdkInitialized();
    void OnLoadFailed(const std::string& error);
    void OnDisplayFailed(const std::string& error);
    void OnRewardReceived();
    void OnHidden();
    eng::Routine RetryLoad();
};
