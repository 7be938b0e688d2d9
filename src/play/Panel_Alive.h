#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/task/Routine.h"
#include "ui/BaseWindow.h"

namespace eng {
class Node;
}

// The revive offer of the classic game: a short countdown around a ring, a button that pays for the revive
// with a rewarded video ("Alive") and a "No thanks" link. Reached through AliveHelper::Check, which also
// sets the three callbacks; the window itself decides only how it ends:
//   time up   -> the window vanishes, onTriggerTimeEndCallback 0.3 s later;
//   watch     -> the window vanishes, OnWatchAdCallback(earned) when the video ends (false at once when the
//                video cannot be shown after all);
//   no thanks -> the window vanishes, OnTriggerSkipCallback 0.3 s later.
class Panel_Alive : public BaseWindow {
    UI_WINDOW(Panel_Alive)
    UI_RES_PATH("UITemplates/Panel_Alive/Panel_Alive")
public:
    static constexpr const char* kFillAmount = "_FillAmount";
    static constexpr const char* kAdPlacement = "Alive";

    Panel_Alive() = default;
    Panel_Alive(const Panel_Alive& other);

    // Set in the template.
    eng::Handle<eng::Node> safearea;
    eng::Handle<eng::Text> txt_Countdown;
    eng::Handle<eng::Image> img_TipFill;
    // The ring's material; its "_FillAmount" is the share of time left (the image's fill follows it).
    eng::DrawMaterial mat_OutLight{"ring", {{kFillAmount, 1.0f}}};
    float ShowTime = 3;
    eng::Handle<eng::Button> watchAdBtn;
    eng::Handle<eng::Button> noThanksBtn;

    std::function<void()> onTriggerTimeEndCallback;
    std::function<void(bool)> OnWatchAdCallback;
    std::function<void()> OnTriggerSkipCallback;

    // "_FillAmount" of the ring's material.
    float FillAmount() const { return mat_OutLight.Get(kFillAmount, 0); }
    bool IsCounting() const { return m_countdown.Valid(); }

    // Looks the scene references up by object name under the window; the template does it once.
    void FindReferences();
    // The template: a card with the title ribbon, the ring around the seconds, the video button and the link.
    static eng::Node* BuildTemplate(eng::Node* parent);
    static void RegisterTemplate();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safearea, s.txt_Countdown, s.img_TipFill, s.mat_OutLight, s.ShowTime, s.watchAdBtn, s.noThanksBtn);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    // The back key declines the revive, as "No thanks" does.
    void OnAndroidBackDown() override { PressButton("noThanksBtn"); }
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnHide(const UIWindowContextDataPtr& hideData) override;
    void OnRefreshLanguage() override;

private:
    static eng::Routine Countdown(eng::Handle<Panel_Alive> self);
    void StopCountdown();
    void SetFill(float amount);
    // Centres the video icon and the label together on the watch button, for the label of the language.
    void FitWatchLabel();
    void ShowAnimation();
    // Shrinks and fades the content away, deactivates it, then onEnd.
    void HideAnimation(std::function<void()> onEnd);

    void EndStep();
    void WatchStep();
    void DeclineStep();

    eng::RoutineHandle m_countdown;
    // Counts the shows, so that a late answer to one offer never closes the next.
    int m_showSerial = 0;
};
