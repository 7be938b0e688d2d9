#pragma once
#include <functional>
#include <string>

namespace eng {

// What the mediation service tells about one ad in its callbacks. Revenue is in US dollars.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    double revenue = 0;
};

// The rewarded-video callbacks, each optional. Delivered on the main thread.
struct RewardedAdCallbacks {
    std::function<void(const std::string& adUnitId, const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const std::string& error)> onLoadFailed;
    std::function<void(const std::string& adUnitId, const std::string& error, const AdInfo&)> onDisplayFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onDisplayed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onClicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onHidden;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRewardReceived;
    std::function<void(const std::string& adUnitId, const AdInfo&)> onRevenuePaid;
};

// The outside ad-mediation service (rewarded videos only: the game loads no other kind). Calls come from
// the main thread and every callback is delivered there.
class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    virtual void SetInitializedCallback(std::function<void()> onInitialized) = 0;
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual void SetRewardedCallbacks(RewardedAdCallbacks callbacks) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual bool IsRewardedReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;
};

}  // namespace eng
