/*
 * Maps a tween's progress through one of the easing formulas. Both EaseValue overloads go through
 * Clamped, which settles the end points before Evaluate picks a formula, so the formulas only see
 * t strictly between 0 and 1. The custom flag tells Evaluate whether to use the caller's overshoot
 * or amplitude or the standard one. No state is kept, and EaseName is a separate lookup from enum
 * to text.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {

constexpr float kTwoPi = 2 * kPi;

// Four parabolas of the same curvature, split at 1/2.75, 2/2.75 and 2.5/2.75. Each one after the
// first has its low point in the middle of its piece and is raised so that it reaches 1 at both
// edges. In the second, t = 1.5/2.75 gives 0.75, and the edges, 0.5/2.75 away, add 0.25 to make 1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Phase shift that makes an elastic of amplitude a start (or end) exactly on the axis.
float ElasticShift(float& a, float p) {
    // The amplitude is raised in place because asin(1 / a) has no real value below 1, and the
    // caller must multiply by the raised one too. At a = 1 both branches agree: asin(1) is a
    // quarter turn, hence p / 4.
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / kTwoPi * std::asin(1 / a);
}

// The custom flag keeps a given 0 apart from no value at all: an overshoot of 0 is used as it is
// and makes InBack a plain cubic. A period needs no flag, since 0 or less picks the standard one.
float Evaluate(Ease ease, float t, bool custom, float param, float period) {
    using std::pow;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The power eases of the in-out kind play the in shape at double speed and half
            // height, then its mirror image. Here t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25
            // / 2 = 0.875.
            return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // At t = 0 the formula itself would give 2^-10, about 0.001; the exact 0 comes from
            // Clamped.
            return pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic: {
            float a = custom ? param : 1, p = period > 0 ? period : 0.3f;
            float s = ElasticShift(a, p);
            float u = t - 1;
            // The shift makes the curve arrive at 1: at u = 0 the sine is -1 / a, which the
            // amplitude and the leading minus turn into 1.
            return -(a * pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float a = custom ? param : 1, p = period > 0 ? period : 0.3f;
            float s = ElasticShift(a, p);
            return a * pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            float a = custom ? param : 1, p = period > 0 ? period : 0.45f;
            float s = ElasticShift(a, p);
            // Runs from -1 to 1 over the whole ease. The halves join at u = 0, where both formulas
            // give 0.5.
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * pow(2.0f, 10 * u) * std::sin((u - s) * kTwoPi / p);
            return 0.5f * a * pow(2.0f, -10 * u) * std::sin((u - s) * kTwoPi / p) + 1;
        }
        case Ease::InBack: {
            float s = custom ? param : kDefaultOvershoot;
            // Negative at first, which is the pull back: with the default overshoot it stays below
            // 0 until t is about 0.63.
            return (s + 1) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            float s = custom ? param : kDefaultOvershoot;
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float s = (custom ? param : kDefaultOvershoot) * 1.525f;
            // At t = 0.5 this half and the next both give 0.5 whatever s is, so a custom overshoot
            // cannot open a jump in the middle.
            if (t < 0.5f) return (4 * t * t * ((s + 1) * 2 * t - s)) / 2;
            float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce:
            // The out shape with time and value both reversed.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half stretches its own span to 0 to 1 and fits a full bounce into half the
            // height. For t = 0.75, OutBounce(0.5) is about 0.766 and the result about 0.883.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// NaN fails the t > 0 test and so gives 0, like zero and negative values.
float Clamped(Ease ease, float t, bool custom, float param, float period) {
    // The ends are exact so that a finished tween sits exactly on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Evaluate(ease, t, custom, param, period);
}

}  // namespace

float EaseValue(Ease ease, float t) { return Clamped(ease, t, false, 0, 0); }

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    return Clamped(ease, t, true, overshootOrAmplitude, period);
}

// Returns string literals, so the pointer stays valid and the caller frees nothing. A new ease
// needs a case here as well as in Evaluate, or it is named "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace eng
