#pragma once
#include <functional>

// Opens the revive offer (Panel_Alive) with the game's three answers to it: the time ran out, the video
// ended (earned or not), the player declined. Returns at once.
class AliveHelper {
public:
    static void Check(std::function<void()> timeEnd, std::function<void(bool)> watchAd, std::function<void()> skip);
};
