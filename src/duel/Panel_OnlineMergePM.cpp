/*
 * Shows one formatted duration in a popup that grows in and shrinks out. Both closing buttons and
 * the back key end in OnClickBtn_Hide, which plays the shrink, runs the stored callback and then
 * hides the window. Hiding clears that callback, so it has to be set again for each showing.
 */
#include "duel/Panel_OnlineMergePM.h"

#include <algorithm>
#include <cstdio>

#include "duel/Panel_PauseOnline.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

std::string Panel_OnlineMergePM::FormatMergeTime(int ms) {
    ms = std::max(0, ms);
    char text[24];
    // Minutes wrap at 60 and no hours are shown: 3,661,005 ms gives 01'01''005. Negative input was
    // raised to 0 above.
    std::snprintf(text, sizeof text, "%02d'%02d''%03d", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
    return text;
}

void Panel_OnlineMergePM::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_OnlineMergePM::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (safeArea)
        UIAnimationHelper::UIScaleAnimation_Open(safeArea.Get(), {}, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // Without the argument the text reads 00'00''000.
    const int* ms = showData ? showData->GetAs<int>("topPieceMs") : nullptr;
    if (txt_MTime) txt_MTime->SetText(FormatMergeTime(ms ? *ms : 0));
}

void Panel_OnlineMergePM::OnAfterShow(const UIWindowContextDataPtr&) {
    BaseUIManagerCore* ui = Manager();
    if (auto* pause = ui->GetWindow<Panel_PauseOnline>(); pause && pause->IsShown()) pause->Hide(true);
    if (auto* box = ui->GetWindow<Panel_Messagebox>(); box && box->IsShown()) box->Hide(true);
}

void Panel_OnlineMergePM::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_Hide" || clicked->GetName() == "btn_Ensure") OnClickBtn_Hide();
}

void Panel_OnlineMergePM::OnClickBtn_Hide() {
    // The shrink ends later, so its completion holds a handle and does nothing once the window is
    // gone.
    eng::Handle<Panel_OnlineMergePM> self(this);
    auto done = [self] {
        if (!self) return;
        // Runs a copy, because the callback may replace or clear the member while it is running.
        auto callback = self->onCompleteDisplay;
        if (callback) callback();
        self->Hide(false);
    };
    if (!safeArea) {
        done();
        return;
    }
    UIAnimationHelper::UIScaleAnimation_Hide(safeArea.Get(), done, UIAnimationHelper::kCloseTime,
                                             UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}
