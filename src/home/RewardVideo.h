#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "services/PMSDKManager.h"
#include "ui/NoticeHelper.h"

// Plays a reward video for a window, one at a time: while one plays further taps do nothing, and without a
// ready video the player is told so. `done` gets the window (null once it is gone) and whether the reward
// was earned; `pending` is the window's own flag, cleared before `done` runs. Main thread only.
template <class Window>
void ShowRewardVideoFor(Window* window, bool Window::*pending, std::function<void(Window*, bool)> done,
                        const std::string& placement) {
    if (window->*pending) return;
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads || !ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    eng::Handle<Window> self(window);
    window->*pending = true;
    const bool shown = ads->ShowRewardAd(
        [self, pending, done = std::move(done)](bool earned) {
            Window* w = self.Get();
            if (w) w->*pending = false;
            done(w, earned);
        },
        placement);
    if (!shown) window->*pending = false;
}
