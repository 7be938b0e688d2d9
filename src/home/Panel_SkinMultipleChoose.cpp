/*
 * Fills a popup with one button per skin, using pooled buttons. OnInit builds the pool,
 * OnBeforeShow returns the previous buttons to it and takes new ones for the skins passed in, and
 * Buttons reports those in use. Back plays the closing animation and hides the window when it has
 * ended, rather than destroying it, so the window and its pool can serve the next showing.
 */
#include "home/Panel_SkinMultipleChoose.h"

#include <any>

#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "ui/Finder.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_SkinMultipleChoose::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_SkinMultipleChoose::OnInit() {
    eng::Node* root = GetNode();
    template_SkinLoader_Shop = Finder::Bind<SkinLoader_ShopButton>(root, "template_SkinLoader_Shop");
    parent_SkinLoader_Shop = Finder::Bind<eng::Node>(root, "parent_SkinLoader_Shop");
    btn_GrayBack = Finder::Bind<eng::Button>(root, "btn_GrayBack");
    btn_Back = Finder::Bind<eng::Button>(root, "btn_Back");
    ani_Trans = Finder::Bind<eng::Node>(root, "ani_Trans");
    if (eng::Node* parent = parent_SkinLoader_Shop.Get()) {
        parent_SkinLoader_Shop_Loader = eng::Handle<GRadioButtonLoader>(parent->GetComponent<GRadioButtonLoader>());
        gObjPool_WithOutlist = std::make_unique<GObjPool_WithPopList<SkinLoader_ShopButton>>(
            parent, template_SkinLoader_Shop.Get(), false, 0);
    }
    // The listeners hold a handle instead of this, so a late call after the window is gone does
    // nothing.
    eng::Handle<Panel_SkinMultipleChoose> self(this);
    for (const auto& button : {btn_GrayBack, btn_Back})
        if (eng::Button* b = button.Get())
            b->onClick.AddListener([self] {
                if (Panel_SkinMultipleChoose* w = self.Get()) w->Back();
            });
}

void Panel_SkinMultipleChoose::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    UIAnimationHelper::UIScaleAnimation_Open(ani_Trans.Get(), nullptr, kTweenTime, UIAnimationHelper::kOpenStart,
                                             UIAnimationHelper::kOpenFinish);
    if (!gObjPool_WithOutlist) return;
    for (const auto& button : gObjPool_WithOutlist->GetOutlist())
        if (SkinLoader_ShopButton* b = button.Get()) b->Refresh();
    // Must come before new buttons are taken, otherwise those of the last showing would stay in
    // the list next to them.
    gObjPool_WithOutlist->RecycleOutlist();
    // The pointer form of any_cast gives null instead of throwing when the data holds another
    // type, so wrong data is handled like missing data.
    const auto* list = showData ? std::any_cast<SkinList>(&showData->data) : nullptr;
    if (!list) {
        ZelmorDebug::LogWarning("没有数据，使用上一次的数据");
        return;
    }
    plumoraSkins = *list;
    for (const cfg::SkinData* skin : plumoraSkins) {
        if (!skin || skin->IsBlocked) continue;
        SkinLoader_ShopButton* button = gObjPool_WithOutlist->GetObj();
        if (!button) continue;
        // A reused button may stand anywhere among its siblings; moving each one to the end as it
        // is taken keeps the list order.
        button->GetNode()->SetAsLastSibling();
        button->SetData(*skin, parent_SkinLoader_Shop_Loader.Get(), true);
    }
}

std::vector<SkinLoader_ShopButton*> Panel_SkinMultipleChoose::Buttons() const {
    std::vector<SkinLoader_ShopButton*> out;
    if (!gObjPool_WithOutlist) return out;
    for (const auto& button : gObjPool_WithOutlist->GetOutlist())
        if (SkinLoader_ShopButton* b = button.Get()) out.push_back(b);
    return out;
}

void Panel_SkinMultipleChoose::Back() {
    eng::Handle<Panel_SkinMultipleChoose> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        ani_Trans.Get(),
        [self] {
            if (Panel_SkinMultipleChoose* w = self.Get())
                if (BaseUIManagerCore* ui = w->Manager()) ui->HideWindow<Panel_SkinMultipleChoose>();
        },
        kTweenTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}
