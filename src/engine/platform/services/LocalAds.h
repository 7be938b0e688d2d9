#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/platform/services/AdMediationService.h"

namespace eng {

struct LocalAdsOptions {
    // Whether a load fills: Always, Never, Script (the list in order, then Always), Rate (chance per load).
    enum class Fill { Always, Never, Script, Rate };
    // Who answers a video when nobody presses the overlay: Manual (wait for Skip / Close), Watch (close
    // by itself once the reward came), Skip (skip it at once). Headless runs use Watch or Skip.
    enum class Viewer { Manual, Watch, Skip };

    int initDelayMs = 200;  // real time
    int loadDelayMs = 800;
    Fill fill = Fill::Always;
    std::vector<bool> fillScript;
    double fillRate = 1.0;
    float videoSeconds = 5.0f;  // countdown before the reward, real time
    double revenue = 0.004;     // US dollars, paid when a video is displayed
    std::string networkName = "LocalNetwork";
    std::string adFormat = "REWARDED";
    bool failDisplay = false;  // every display fails
    // A real full-screen video sends the app to the background: pause(true) on display, pause(false) on close.
    bool sendPause = false;
    Viewer viewer = Viewer::Manual;
};

// Desktop stand-in for the ad-mediation service. A load fills or fails after a delay as configured; a shown
// video counts down, grants the reward at the end and closes when Close is pressed; Skip closes it early
// without the reward. The overlay view only reads Video() and calls the operations below; everything works
// without it. Main thread only.
class LocalAds final : public AdMediationService {
public:
    enum class Phase { Playing, Finished };
    // The video now on screen.
    struct Video {
        std::string adUnitId;
        float duration = 0;
        float remaining = 0;  // seconds of countdown left
        Phase phase = Phase::Playing;
        bool rewarded = false;
    };

    explicit LocalAds(LocalAdsOptions options = {});

    void SetInitializedCallback(std::function<void()> onInitialized) override;
    void Initialize(const std::string& sdkKey) override;
    void SetRewardedCallbacks(RewardedAdCallbacks callbacks) override;
    void LoadRewarded(const std::string& adUnitId) override;
    bool IsRewardedReady(const std::string& adUnitId) const override;
    void ShowRewarded(const std::string& adUnitId) override;

    const Video* CurrentVideo() const { return video_ ? &*video_ : nullptr; }
    // Closes a playing video without the reward.
    void Skip();
    // Closes a finished video (the reward was granted).
    void Close();
    void Click();
    // Debug: closes a playing video now and grants the reward after the close.
    void CloseThenReward();
    // Debug: the next display fails.
    void FailNextDisplay() { failNextDisplay_ = true; }
    // The fill switch: on fills every later load, off fails them.
    void SetFill(bool on);
    bool FillOn() const { return options_.fill != LocalAdsOptions::Fill::Never; }

    bool Initialized() const { return initialized_; }
    bool Loading() const { return loading_; }
    int loadRequests() const { return loadRequests_; }
    const LocalAdsOptions& Options() const { return options_; }

private:
    bool DrawFill();
    AdInfo InfoFor(const std::string& adUnitId, double revenue = 0) const;
    void Tick(std::uint64_t generation);
    void EndVideo(bool thenReward);
    void SendPause(bool paused);

    LocalAdsOptions options_;
    RewardedAdCallbacks callbacks_;
    std::function<void()> onInitialized_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool failNextDisplay_ = false;
    int loadRequests_ = 0;
    std::size_t scriptIndex_ = 0;
    std::optional<Video> video_;
    std::uint64_t videoGeneration_ = 0;
    RandomGenerator random_ = RandomGenerator::FromClock();
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
