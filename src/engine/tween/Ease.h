#pragma once

namespace eng {

// Shapes of a tween's progress over its normalised time. Every one maps 0 to 0 and 1 to 1
// (back and elastic overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// "The default ease" everywhere in the game; sequences themselves default to Linear so their
// children keep the times they were placed at.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased value at t (clamped to [0, 1]) with the standard parameters:
// back overshoot 1.70158, elastic amplitude 1 and period 0.3 (0.45 for in-out).
float EaseValue(Ease ease, float t);
// overshootOrAmplitude: the back overshoot, or the elastic amplitude (values below 1 count as 1);
// period: the elastic period, 0 for the standard one. Other eases ignore both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period = 0);

const char* EaseName(Ease ease);

}  // namespace eng
