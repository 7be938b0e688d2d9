#pragma once

// Directions and axes of the motion widgets.
enum class DirEnum {
    UP = 0,
    DOWN = 1,
    LEFT = 2,
    RIGHT = 3,
    FORWARD = 4,
    BACK = 5,
    UPDOWN = 6,
    LEFTRIGHT = 7,
    FORWARDBACK = 8,
    EVERY = 9
};
