#pragma once
#include <string>

namespace eng {

// A named event at a time of a clip (or of a skeletal animation), with optional parameters.
struct AnimationEvent {
    float time = 0;
    std::string name;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace eng
