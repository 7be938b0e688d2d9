#pragma once
#include <nlohmann/json.hpp>

class Panel_MainGame_Level;

// What a driving program is told of the level game being played (a part of the observation stream, see
// boot/LiveControl.h): the limits and the outcome, the dropper, the box with its pieces and props, and the
// targets with the counts their icons show. Positions and sizes are canvas units (origin bottom-left, y
// up), the units taps are given in. It only reads.
class LevelObservation {
public:
    static nlohmann::json Of(Panel_MainGame_Level& window);
};
