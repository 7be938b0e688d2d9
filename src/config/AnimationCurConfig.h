#pragma once
#include <vector>

#include <nlohmann/json.hpp>

// One key of a designer easing curve over normalized time (cubic Hermite between keys).
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const CurveKey&) const = default;
};

// The shared easing curves, each a key list [{"time", "value", "inTangent", "outTangent"}].
struct AnimationCurConfig {
    static constexpr const char* kName = "AnimationCurConfig";

    std::vector<CurveKey> uniformSpeed;
    std::vector<CurveKey> acceleration;  // tokens flying along a straight line
    std::vector<CurveKey> acceleration_Flat;
    std::vector<CurveKey> acceleration_Steep;  // the level-mode copter's rise
    std::vector<CurveKey> deceleration;
    std::vector<CurveKey> accelerateThenDecelerate;
    std::vector<CurveKey> overshoot;         // gold, star and stamina counters popping
    std::vector<CurveKey> overshoot_Bigger;  // gold and token item images popping
    std::vector<CurveKey> charge_acceleration;
    std::vector<CurveKey> cycle_Simple;  // pulse of the all-same-level item
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CurveKey, time, value, inTangent, outTangent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimationCurConfig, uniformSpeed, acceleration, acceleration_Flat,
                                                acceleration_Steep, deceleration, accelerateThenDecelerate, overshoot,
                                                overshoot_Bigger, charge_acceleration, cycle_Simple)
