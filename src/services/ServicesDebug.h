#pragma once
#include <functional>
#include <string>

// Debug actions over the services (the debug panel, debug keys, tests).
class ServicesDebug {
public:
    enum class VideoRequest { Shown, NotReady, Refused };

    // The way every offering window asks: ready check, the "Video not ready" toast when there is none, else
    // the video. `onResult` gets whether the reward was earned.
    static VideoRequest RequestRewardedVideo(const std::string& placement = "DebugVideo",
                                             std::function<void(bool)> onResult = {});
    // The local ad stand-in's fill switch; false when the ads are not the local stand-in.
    static bool SetAdFill(bool on);
    // The install-referrer check that no step of the game runs.
    static void CheckInstallReferrer();
    // A deep link arriving while the game runs; false when the links are not the local stand-in.
    static bool DeliverDeepLink(const std::string& link);
};
