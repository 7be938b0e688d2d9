#pragma once
#include <string>
#include <vector>

#include "engine/platform/services/AdMediationService.h"

namespace eng {

// Test double of the ad-mediation service: records every call; each callback fires only when the test
// calls the matching operation, synchronously on the calling thread.
class ScriptedAds final : public AdMediationService {
public:
    void SetInitializedCallback(std::function<void()> onInitialized) override {
        onInitialized_ = std::move(onInitialized);
    }
    void Initialize(const std::string& sdkKey) override;
    void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override;
    void LoadRewarded(const std::string& adUnitId) override { loadRequests.push_back(adUnitId); }
    bool IsRewardedReady(const std::string&) const override { return ready; }
    void ShowRewarded(const std::string& adUnitId) override;

    // Service events.
    void CompleteInit();
    // A load answer for the last requested unit: ok makes a video ready.
    void CompleteLoad(bool ok, const std::string& error = "No fill");
    void Display();
    void GrantReward();
    void Close();
    void Click();
    void FailDisplay(const std::string& error = "Display failed");
    void PayRevenue(double revenue, const std::string& network = "ScriptedNetwork",
                    const std::string& format = "REWARDED");

    bool ready = false;                        // what IsRewardedReady answers
    std::vector<std::string> initializeCalls;  // the SDK keys handed in
    std::vector<std::string> loadRequests;
    std::vector<std::string> showRequests;
    int callbackRegistrations = 0;
    std::string unit = "scripted-unit";  // unit named in callbacks before any request

private:
    AdInfo Info(double revenue = 0, const std::string& network = "ScriptedNetwork",
                const std::string& format = "REWARDED") const;
    std::function<void()> onInitialized_;
    RewardedAdCallbacks callbacks_;
};

}  // namespace eng
