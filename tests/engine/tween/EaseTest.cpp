/*
 * Checks the easing formulas as pure functions from a progress of 0..1 to an eased value. The
 * first two tests run over one shared list and check what the eases have in common, exact ends and
 * no jump next to them. The others compare single eases with worked numbers and check the optional
 * shape parameters. Exact ends matter because a tween must land on its end value, which the tween
 * tests compare with ==.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {

using eng::Ease;
using eng::EaseValue;

const std::vector<Ease>& AllEases() {
    // The end checks see just what is listed here, so a new ease has to be added by hand to be
    // covered.
    static const std::vector<Ease> all = {
        Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
        Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
        Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
        Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
        Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
        Ease::InOutBounce};
    return all;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(eng::EaseName(e));
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        // Outside the range is clamped, not extrapolated.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2), 1.0f);
    }
}

TEST(Ease, EveryEaseIsContinuousAtItsEnds) {
    // The exact ends must not hide a formula that misses them (circ is steep there: probe close).
    for (Ease e : AllEases()) {
        SCOPED_TRACE(eng::EaseName(e));
        // Near 0 the out-circ curve is about sqrt(2t): 1e-6 gives 0.0014, within the tolerance,
        // while 1e-3 would give 0.045 and fail a correct formula.
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(Ease, KnownMidValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // In and Out forms mirror each other, In(t) = 1 - Out(1 - t), so the bounce pair 0.765625 and
    // 0.234375 adds up to 1, as does the back pair.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::EaseName(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackAndElasticOvershootAndTakeParameters) {
    float outBackPeak = 0, inBackLow = 1;
    for (int i = 1; i < 100; ++i) {
        float t = i / 100.0f;
        outBackPeak = std::max(outBackPeak, EaseValue(Ease::OutBack, t));
        inBackLow = std::min(inBackLow, EaseValue(Ease::InBack, t));
    }
    // The standard overshoot of 1.70158 peaks 10% past the end.
    EXPECT_NEAR(outBackPeak, 1.1f, 0.002f);
    // InBack is the mirror image, so it dips as far below 0, near t = 0.42.
    EXPECT_NEAR(inBackLow, -0.1f, 0.002f);
    // Zero overshoot is a plain cubic.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    // The trailing arguments must reach the formula: the same ease and time give another value.
    EXPECT_NE(EaseValue(Ease::OutElastic, 0.3f, 1, 0.6f), EaseValue(Ease::OutElastic, 0.3f));
}

// Tweens that never call SetEase rely on this; a half-done one stands at 0.75 of its way.
TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad); }

}  // namespace
