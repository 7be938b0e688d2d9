/*
 * Pins down how a keyframed curve turns a time into a value: cubic Hermite interpolation between
 * neighbouring keys, and the end keys' values outside them. Keyframe literals read time, value,
 * in-tangent, out-tangent, so a segment is shaped by the fourth number of its left key and the
 * third of its right key. The first cases compare Evaluate with hand-worked numbers; the later
 * ones edit the key list or go through JSON. The cases share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"

namespace {

using eng::AnimationCurve;
using eng::Keyframe;

TEST(AnimationCurve, HermiteBetweenKeys) {
    // Tangents equal to the slope give the straight line.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);
    // Flat tangents give smoothstep: 3s^2 - 2s^3.
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    // An overshoot curve: rises past 1 with a steep start, settles on 1.
    AnimationCurve pop{{0, 0, 0, 4}, {0.6f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    EXPECT_NEAR(pop.Evaluate(0.6f), 1.2f, 1e-6f);
    // s = 0.5 in the first segment: 0.5*0 + 0.125*0.6*4 + 0.5*1.2 - 0.125*0.6*0
    EXPECT_NEAR(pop.Evaluate(0.3f), 0.9f, 1e-6f);
    // Halfway between two keys with flat tangents the value is their mean: (1.2 + 1) / 2.
    EXPECT_NEAR(pop.Evaluate(0.8f), 1.1f, 1e-6f);
    // Keys are hit exactly.
    for (const Keyframe& k : pop.Keys()) EXPECT_FLOAT_EQ(pop.Evaluate(k.time), k.value);
}

TEST(AnimationCurve, ClampedOutsideTheKeys) {
    AnimationCurve c{{0.2f, 3, 5, 5}, {0.8f, 7, -5, -5}};
    EXPECT_EQ(c.Evaluate(-10), 3);
    EXPECT_EQ(c.Evaluate(0.2f), 3);
    EXPECT_EQ(c.Evaluate(0.8f), 7);
    EXPECT_EQ(c.Evaluate(100), 7);
    // NaN compares false with both ends, so a plain range check would let it through to the
    // interpolation. It has to give the first key's value.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3);
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
    EXPECT_EQ((AnimationCurve{{1, 9, 0, 0}}).Evaluate(0), 9);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    float inf = std::numeric_limits<float>::infinity();
    // Infinity put through the Hermite formula would give inf or NaN; as an out-tangent it makes a
    // step instead, holding 1 until the next key's time.
    AnimationCurve step{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurve, KeysStaySortedAndCounted) {
    AnimationCurve c{{1, 10, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(c.KeyCount(), 2);
    EXPECT_EQ(c.GetKey(0).time, 0);
    // The returned index is the place after sorting: 0.5 falls between 0 and 1.
    EXPECT_EQ(c.AddKey(0.5f, 7), 1);
    EXPECT_EQ(c.KeyCount(), 3);
    EXPECT_EQ(c.Evaluate(0.5f), 7);
    c.RemoveKey(1);
    c.RemoveKey(5);  // out of range: ignored
    EXPECT_EQ(c.KeyCount(), 2);
    EXPECT_EQ(c.StartTime(), 0);
    EXPECT_EQ(c.EndTime(), 1);
}

TEST(AnimationCurve, LoadsFromJson) {
    std::string error;
    // Keys are out of time order and the last omits its tangents: loading sorts them and takes 0
    // for a missing tangent.
    auto c = AnimationCurve::Parse(R"([
        {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 2.5},
        {"time": 0.5, "value": 0.8}
    ])",
                                   &error);
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->KeyCount(), 3);
    EXPECT_EQ(c->GetKey(0), (Keyframe{0, 0, 0, 2.5f}));
    EXPECT_EQ(c->GetKey(1), (Keyframe{0.5f, 0.8f, 0, 0}));
    // Round trip through the same form.
    auto again = AnimationCurve::FromJson(c->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *c);
}

TEST(AnimationCurve, RejectsMalformedJson) {
    const char* bad[] = {
        R"({"time": 0, "value": 1})",      // not an array
        R"([{"value": 1}])",               // no time
        R"([{"time": 0}])",                // no value
        R"([{"time": "0", "value": 1}])",  // text
        R"([{"time": 0, "value": 1, "inTangent": null}])",
        R"([1, 2])",
        R"([{"time": 0, "value": 1e300}])",  // not a float
        R"([{"time": 0, "value": 1})",       // not JSON
    };
    for (const char* text : bad) {
        // Fresh for each text, so a message from the previous one can't satisfy the check.
        std::string error;
        EXPECT_FALSE(AnimationCurve::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    EXPECT_TRUE(AnimationCurve::Parse("[]"));
}

}  // namespace
