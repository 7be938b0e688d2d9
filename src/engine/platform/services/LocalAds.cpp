/*
 * Plays the part of an ad service with timers and a per-frame countdown. Initialize and
 * LoadRewarded finish in delayed callbacks; ShowRewarded uses up the loaded ad, creates the video
 * and starts a coroutine that calls Tick each frame. Tick moves the video from Playing to Finished
 * and acts for the configured viewer, while Skip, Close and CloseThenReward all end it through
 * EndVideo. A generation number ties delayed work to the video it was started for.
 */
#include "engine/platform/services/LocalAds.h"

#include "engine/core/Log.h"
#include "engine/platform/services/StandInDelay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/task/Task.h"

namespace eng {
namespace {

// Takes its arguments by value, so the coroutine keeps its own copies across suspensions. `alive`
// is tested after each wait and before `step`, because `step` uses an object that may have been
// destroyed meanwhile.
Task<void> TickEveryFrame(std::weak_ptr<void> alive, std::function<bool()> step) {
    while (true) {
        co_await NextFrame();
        if (alive.expired() || !step()) co_return;
    }
}

}  // namespace

LocalAds::LocalAds(LocalAdsOptions options) : options_(std::move(options)) {}

void LocalAds::SetInitializedCallback(std::function<void()> onInitialized) {
    onInitialized_ = std::move(onInitialized);
}

void LocalAds::Initialize(const std::string&) {
    Log::Info("[LocalAds] Initialize");
    // Repeated calls do nothing, so the initialized callback runs at most once.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    RunLater(options_.initDelayMs, alive_, [this] {
        initialized_ = true;
        Log::Info("[LocalAds] initialised");
        if (onInitialized_) onInitialized_();
    });
}

void LocalAds::SetRewardedCallbacks(RewardedAdCallbacks callbacks) { callbacks_ = std::move(callbacks); }

void LocalAds::LoadRewarded(const std::string& adUnitId) {
    // Counts requests that are ignored below as well.
    ++loadRequests_;
    // There is one load at a time, whatever the ad unit; a request made meanwhile gets no callback
    // of its own.
    if (loading_) {
        Log::Info("[LocalAds] load already in progress");
        return;
    }
    loading_ = true;
    RunLater(options_.loadDelayMs, alive_, [this, adUnitId] {
        // Cleared before the callbacks, so a failure callback can call LoadRewarded again at once.
        loading_ = false;
        if (DrawFill()) {
            loaded_ = true;
            Log::Info("[LocalAds] rewarded video loaded");
            if (callbacks_.onLoaded) callbacks_.onLoaded(adUnitId, InfoFor(adUnitId));
        } else {
            loaded_ = false;
            Log::Info("[LocalAds] rewarded video failed to load: no fill");
            if (callbacks_.onLoadFailed) callbacks_.onLoadFailed(adUnitId, "No fill (local stand-in)");
        }
    });
}

bool LocalAds::IsRewardedReady(const std::string&) const { return initialized_ && loaded_ && !video_; }

void LocalAds::ShowRewarded(const std::string& adUnitId) {
    if (!loaded_ || video_) {
        RunLater(0, alive_, [this, adUnitId] {
            if (callbacks_.onDisplayFailed) callbacks_.onDisplayFailed(adUnitId, "Ad not ready", InfoFor(adUnitId));
        });
        return;
    }
    // The ad is spent even when the display then fails, so another load is needed before the next
    // show.
    loaded_ = false;
    if (options_.failDisplay || failNextDisplay_) {
        // The one-time failure is used up here, while options_.failDisplay goes on failing every
        // display.
        failNextDisplay_ = false;
        Log::Info("[LocalAds] display failed (scripted)");
        RunLater(0, alive_, [this, adUnitId] {
            if (callbacks_.onDisplayFailed)
                callbacks_.onDisplayFailed(adUnitId, "Display failed (local stand-in)", InfoFor(adUnitId));
        });
        return;
    }
    Log::Info("[LocalAds] showing a rewarded video");
    video_ = Video{adUnitId, options_.videoSeconds, options_.videoSeconds, Phase::Playing, false};
    // The first video gets 1 and its end raises the number to 2, so the next gets 3. Work that
    // still holds 1 then sees the difference and stops.
    std::uint64_t generation = ++videoGeneration_;
    SendPause(true);
    RunLater(0, alive_, [this, adUnitId, generation] {
        // A video that ended before this runs reports neither display nor revenue.
        if (!video_ || videoGeneration_ != generation) return;
        if (callbacks_.onDisplayed) callbacks_.onDisplayed(adUnitId, InfoFor(adUnitId));
        if (callbacks_.onRevenuePaid) callbacks_.onRevenuePaid(adUnitId, InfoFor(adUnitId, options_.revenue));
    });
    (void)TickEveryFrame(alive_, [this, generation] {
        if (!video_ || videoGeneration_ != generation) return false;
        Tick(generation);
        return true;
    });
}

// Needs a current video; the per-frame step checks that before calling.
void LocalAds::Tick(std::uint64_t generation) {
    Video& v = *video_;
    if (options_.viewer == LocalAdsOptions::Viewer::Skip && v.phase == Phase::Playing) {
        Skip();
        return;
    }
    if (v.phase == Phase::Playing) {
        // Unscaled time keeps the countdown running when the game's time scale is zero.
        v.remaining -= Time::unscaledDeltaTime();
        if (v.remaining <= 0) {
            v.remaining = 0;
            v.phase = Phase::Finished;
            v.rewarded = true;
            Log::Info("[LocalAds] reward granted");
            if (callbacks_.onRewardReceived) callbacks_.onRewardReceived(v.adUnitId, InfoFor(v.adUnitId));
        }
        // Returning here leaves a finished video up until at least the next tick, which is when
        // the Watch viewer closes it.
        return;
    }
    if (options_.viewer == LocalAdsOptions::Viewer::Watch && video_ && videoGeneration_ == generation) Close();
}

void LocalAds::Skip() {
    if (!video_ || video_->phase != Phase::Playing) return;
    Log::Info("[LocalAds] video skipped");
    EndVideo(false);
}

void LocalAds::Close() {
    // A video that is still playing is not closed here; Skip and CloseThenReward end those.
    if (!video_ || video_->phase != Phase::Finished) return;
    Log::Info("[LocalAds] video closed");
    EndVideo(false);
}

void LocalAds::CloseThenReward() {
    if (!video_ || video_->phase != Phase::Playing) return;
    Log::Info("[LocalAds] video closed; the reward follows the close");
    EndVideo(true);
}

void LocalAds::Click() {
    if (!video_) return;
    if (callbacks_.onClicked) callbacks_.onClicked(video_->adUnitId, InfoFor(video_->adUnitId));
}

// The order is fixed: the hidden callback, then the resume, then the late reward if one was asked
// for. The caller must make sure there is a video.
void LocalAds::EndVideo(bool thenReward) {
    // Copied because the reset below destroys the video that owns the string.
    std::string unit = video_->adUnitId;
    // Cleared before onHidden, so that callback already sees no current video.
    video_.reset();
    ++videoGeneration_;
    if (callbacks_.onHidden) callbacks_.onHidden(unit, InfoFor(unit));
    SendPause(false);
    if (thenReward)
        RunLater(0, alive_, [this, unit] {
            if (callbacks_.onRewardReceived) callbacks_.onRewardReceived(unit, InfoFor(unit));
        });
}

void LocalAds::SetFill(bool on) {
    // Overwrites the configured mode, so switching fill back on gives Always and does not bring
    // back Script or Rate.
    options_.fill = on ? LocalAdsOptions::Fill::Always : LocalAdsOptions::Fill::Never;
    Log::Info(std::string("[LocalAds] fill ") + (on ? "on" : "off"));
}

bool LocalAds::DrawFill() {
    switch (options_.fill) {
        case LocalAdsOptions::Fill::Always:
            return true;
        case LocalAdsOptions::Fill::Never:
            return false;
        case LocalAdsOptions::Fill::Script:
            // With the script {false, true} the first load fails, the second fills, and every
            // later one fills because the list is used up.
            if (scriptIndex_ < options_.fillScript.size()) return options_.fillScript[scriptIndex_++];
            return true;
        case LocalAdsOptions::Fill::Rate:
            // Rates at or beyond either end are settled without drawing a random number.
            if (options_.fillRate >= 1) return true;
            if (options_.fillRate <= 0) return false;
            return random_.Value() < options_.fillRate;
    }
    return true;
}

// Revenue defaults to 0; only the onRevenuePaid call passes the configured amount.
AdInfo LocalAds::InfoFor(const std::string& adUnitId, double revenue) const {
    return AdInfo{adUnitId, options_.adFormat, options_.networkName, revenue};
}

void LocalAds::SendPause(bool paused) {
    if (!options_.sendPause) return;
    // Without a current scene the pause is dropped and not kept for later.
    if (Scene* scene = Scene::CurrentOrNull()) scene->SendApplicationPause(paused);
}

}  // namespace eng
