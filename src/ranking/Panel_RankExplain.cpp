/*
 * Drives a popup that binds its nodes once, picks one of two pictures on each show and scales its
 * content in and out. The argument of the show decides the picture, and the close button leads to
 * the closing animation, whose end hides the window.
 */
#include "ranking/Panel_RankExplain.h"

#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "ranking/PanelRankExplainData.h"
#include "ui/Finder.h"
#include "ui/UIAnimationHelper.h"

void Panel_RankExplain::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Popup; }

void Panel_RankExplain::OnInit() {
    eng::Node* root = GetNode();
    Img1_PVE = Finder::Bind<eng::Node>(root, "Img1_PVE");
    Img1_PVP = Finder::Bind<eng::Node>(root, "Img1_PVP");
    safearea = Finder::Bind<eng::Node>(root, "safearea");
    btn_Close = Finder::Bind<eng::Button>(root, "btn_Close");
    eng::Handle<Panel_RankExplain> self(this);
    if (eng::Button* b = btn_Close.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClcikBtn_Close();
        });
}

// Both pictures are switched off before one is chosen, because an earlier show may have left the
// other one on. An argument holding another type makes the cast give null, and then neither
// picture appears.
void Panel_RankExplain::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (eng::Node* area = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(area, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    eng::Node* pve = Img1_PVE.Get();
    eng::Node* pvp = Img1_PVP.Get();
    if (pve) pve->SetActive(false);
    if (pvp) pvp->SetActive(false);
    eng::Node* shown = nullptr;
    if (!showData) {
        shown = pve;
    } else if (const auto* data = std::any_cast<PanelRankExplainData>(&showData->data)) {
        shown = data->isPVP ? pvp : pve;
    }
    if (shown) shown->SetActive(true);
}

void Panel_RankExplain::OnClcikBtn_Close() {
    eng::Handle<Panel_RankExplain> self(this);
    // Hiding waits for the end of the animation, so the handle is tested again at that moment.
    // With no "safearea" node there is nothing to animate and the window hides at once.
    auto hide = [self] {
        if (self) self->Hide(false);
    };
    if (eng::Node* area = safearea.Get())
        UIAnimationHelper::UIScaleAnimation_Hide(area, hide, UIAnimationHelper::kCloseTime,
                                                 UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
    else
        hide();
}
