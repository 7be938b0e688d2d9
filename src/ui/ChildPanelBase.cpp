/*
 * Runs a page's life inside a window: Init wires the optional slide widget and its background
 * button, Show starts a change, and SetActive carries it out on the nodes. Without a slide widget,
 * Show(false) deactivates at once; with one, deactivation waits for the widget's AfterOffsetMin
 * event, so Init must come before the first Show.
 */
#include "ui/ChildPanelBase.h"

#include <algorithm>
#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "ui/GRadioButton.h"
#include "ui/UIFollowMouse.h"

ChildPanelBase::ChildPanelBase(const ChildPanelBase& other) : GBaseComponent(other) { eng::CopyFields(*this, other); }

void ChildPanelBase::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void ChildPanelBase::Init() {
    // Brings pending layout up to date, so that sizes read from here on, as in OnInit, are
    // current.
    eng::Canvas::ForceUpdateCanvases();
    rectTransform = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    if (UIFollowMouse* follow = uIFollowMouse.Get()) {
        eng::Handle<ChildPanelBase> self(this);
        eng::Handle<UIFollowMouse> followHandle(follow);
        if (GRadioButton* bg = deChooseBG_Button.Get())
            bg->AddListener_OnSelected(
                [followHandle] {
                    // A tap on the background starts the same slide as Show(false), but does not
                    // call OnHide.
                    if (followHandle) followHandle->PlaySetMin();
                },
                false);
        else
            ZelmorDebug::LogError("a pull-down panel needs its background button: " + GetNode()->GetName());
        follow->AfterOffsetMax.Add([self] {
            if (self) self->AfterShowAni();
        });
        // Added ahead of the deactivation below, so that with listeners run in order the hook
        // still finds the panel active.
        follow->AfterOffsetMin.Add([self] {
            if (self) self->AfterHideAni();
        });
        follow->AfterOffsetMin.Add([self] {
            if (self) self->SetActive(false);
        });
    }
    OnInit();
}

void ChildPanelBase::Refresh() { OnRefresh(); }

void ChildPanelBase::Show(bool show) {
    if (show) {
        OnShow();
        if (UIFollowMouse* follow = uIFollowMouse.Get()) follow->PlaySetMax();
        SetActive(true);
        return;
    }
    OnHide();
    if (UIFollowMouse* follow = uIFollowMouse.Get()) {
        // Deactivated when the slide reaches the collapsed end.
        follow->PlaySetMin();
        return;
    }
    SetActive(false);
}

void ChildPanelBase::SetActive(bool show) {
    // As a window's show and hide, a page's turns are in the log (--debug).
    if (show != isShow) eng::Log::Info(std::string(show ? "panel shown: " : "panel hidden: ") + TypeName());
    isShow = show;
    GetNode()->SetActive(show);
    // The background button follows the panel, so it takes taps only while the panel is shown.
    if (GRadioButton* bg = deChooseBG_Button.Get()) bg->GetNode()->SetActive(show);
}

void ChildPanelBase::AddChildPanel(ChildPanelBase* panel) {
    if (!panel) return;
    if (std::any_of(childPanels.begin(), childPanels.end(), [panel](auto& h) { return h.Get() == panel; })) return;
    childPanels.emplace_back(panel);
}

void ChildPanelBase::RemoveChildPanel(ChildPanelBase* panel) {
    // A null argument drops the entries whose panel is gone, as their Get gives null too.
    std::erase_if(childPanels, [panel](auto& h) { return h.Get() == panel; });
}
