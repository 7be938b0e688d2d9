#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "home/BuildAreaTaskScrollview.h"
#include "ui/BaseWindow.h"

// The building task window: the current building's name and stage progress, its first two open tasks with
// their star prices, the offer to finish the building at once (from the second building on) and the reward
// chest. Paying a task hides the window, plays the task on the home background and brings the window back.
class Panel_BuildArea : public BaseWindow {
    UI_WINDOW(Panel_BuildArea)
    UI_RES_PATH("UITemplates/Panel_BuildArea/Panel_BuildArea")
public:
    Panel_BuildArea() = default;
    Panel_BuildArea(const Panel_BuildArea& other);

    // Canvas units: the task card's height with the finish-now offer under its list, and without it, and its
    // centre's height over the screen's centre with the offer (without it, the card keeps its top there).
    static constexpr float kCardHeight = 1260;
    static constexpr float kCardHeightNoOffer = 1000;
    static constexpr float kCardY = -20;

    eng::Handle<eng::Node> tra_animation, clickMask, guidHandPos, oneCompleteTran;
    eng::Handle<eng::Button> closeBtn, maskBtn, completeAreaBtn, BoxImage;
    eng::Handle<BuildScrollview::BuildAreaTaskScrollview> buildAreaTaskScrollview;
    eng::Handle<eng::Image> processSlider;
    eng::Handle<eng::Node> completeAreaBuyClickImg;
    eng::Handle<eng::Text> processTxt, processTitleTxt, buildNameTxt, completeAreaStarNumTxt;
    std::function<void()> OnHideCallDaily;

    // Whether the building guide is pending (its first step is wired and the record asks for it).
    static bool IsGuidePending();
    static bool CanPayGuidedTask();
    static bool IsGuideLeading();

    void InitPanel();
    void RefreshPanel() { InitPanel(); }
    void RefreshPanelOnCompleteTask() {}
    void AlwaysRefresh();
    void PlayCompleteBuildAnim();
    void HideSelf();
    void HideSelfAnim();
    void ShowSelfAnim();
    void InitStarShower(bool isBuildLayer);
    void RefreshProgress();
    void RefreshOneComplete();
    eng::Task<void> OnClickCompleteArea();
    // The guide's last step, a few frames after the task list is filled.
    static eng::Task<void> StartLastGuide();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.tra_animation, s.clickMask, s.guidHandPos, s.oneCompleteTran, s.closeBtn, s.maskBtn,
                 s.completeAreaBtn, s.BoxImage, s.buildAreaTaskScrollview, s.processSlider, s.completeAreaBuyClickImg,
                 s.processTxt, s.processTitleTxt, s.buildNameTxt, s.completeAreaStarNumTxt);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnHide(const UIWindowContextDataPtr& hideData) override;

private:
    void InitUIEvent();
    static void SetActive(const eng::Handle<eng::Node>& node, bool on);
    bool completing_ = false;
};
