#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

// The home window's button of the current building: its name and stage progress while it is being built
// (with a badge when the stars cover the dearest open task), a pulsing "New Area!" once it is finished and a
// next one waits, "Stay tuned" (not tappable) after the last. A tap opens the task window or the unlock
// window. Parts are bound by name when the button wakes.
class AreaButton : public eng::Component {
    ENG_COMPONENT(AreaButton)
public:
    static constexpr float kPulseScale = 1.07f;
    static constexpr float kPulseTime = 0.7f;     // seconds one way
    static constexpr float kProgressTime = 0.5f;  // seconds of the fill tween
    static constexpr int kProgressMs = 800;       // the progress animation's whole length

    AreaButton() = default;
    AreaButton(const AreaButton& other) : Component(other) {}

    std::function<void()> onClick;
    eng::Handle<eng::Button> areaBtn;
    eng::Handle<eng::Text> areaTxt, processTxt, areaTxtBig;
    eng::Handle<eng::Image> processSlider;
    eng::Handle<eng::Node> buildingTran, buildedTran, NewAreatip, RedPoint;
    bool isShowCanBuildPanel = true;

    void InitButtonState();
    void SetBuildState(bool isBuilding);
    void SetProcess();
    eng::Task<void> PlayProgressAnim();
    void PlayNewAreaAnim();
    void CancelNewAreaAnim();
    void OnClickAreaBtn();
    void Find();
    // Whether the pulse runs now (tests).
    bool IsPulsing() const;

    void Awake() override { Find(); }
    void Start() override;
    void OnEnable() override { InitButtonState(); }

private:
    bool wired_ = false;
};
