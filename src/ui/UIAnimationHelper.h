#pragma once
#include <functional>
#include <unordered_set>

namespace eng {
class Node;
}

// The standard open and close pulse of a popup's content panel. A panel runs at most one open and one
// close pulse at a time: a second request while one runs is ignored and its onFinish never runs. Windows
// open with (0.4 s, 0.3, 1) and close with (0.4 s, 1, 0.2), hiding themselves in the close's onFinish.
class UIAnimationHelper {
public:
    static constexpr float kOpenTime = 0.4f;
    static constexpr float kOpenStart = 0.3f;
    static constexpr float kOpenFinish = 1;
    static constexpr float kCloseTime = 0.4f;
    static constexpr float kCloseStart = 1;
    static constexpr float kCloseFinish = 0.2f;
    static constexpr float kPeak = 1.1f;

    // Scale start -> finish x 1.1 -> finish, each half of `time`; a canvas group on the panel fades 0 -> 1
    // over the whole time beside it.
    static void UIScaleAnimation_Open(eng::Node* trans, std::function<void()> onFinish, float time, float scale_Start,
                                      float scale_Finish);
    // Scale start -> start x 1.1 -> finish, each half of `time`, a canvas group fading 1 -> 0 over the second
    // half; at the end onFinish, then the panel is put back to the start scale.
    static void UIScaleAnimation_Hide(eng::Node* trans, std::function<void()> onFinish, float time, float scale_Start,
                                      float scale_Finish);

    // The pop of a panel's content: shown at scale (0, 0, 1) growing to 1 in 0.4 s with the out-back ease
    // while its canvas group fades 0 -> 1 in 0.3 s; onDone when the growth ends.
    static constexpr float kPopInTime = 0.4f;
    static constexpr float kPopFadeTime = 0.3f;
    static void PopIn(eng::Node* content, std::function<void()> onDone = {});
    // And back: shrinking to 0 with the in-back ease while fading 1 -> 0, both in 0.3 s; onDone at the end
    // (the content stays active: callers deactivate what they hide).
    static void PopOut(eng::Node* content, std::function<void()> onDone = {});

    static bool IsOpening(const eng::Node* trans);
    static bool IsHiding(const eng::Node* trans);

private:
    // Instance ids of the panels whose pulse runs (ids are never reused). An entry leaves when its pulse
    // ends for any reason, so a pulse killed with its panel does not block later ones.
    static std::unordered_set<int>& OpenSet();
    static std::unordered_set<int>& HideSet();
};
