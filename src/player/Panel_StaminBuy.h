#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The stamina refill: one heart for a rewarded video ("adBuyStamin"), with the time to the next heart.
// Shown without argument by the level mode's entry points when stamina is not enough.
class Panel_StaminBuy : public BaseWindow {
    UI_WINDOW(Panel_StaminBuy)
    UI_RES_PATH("UITemplates/Panel_Stamin/Panel_StaminBuy")
public:
    static constexpr const char* kAdPlacement = "adBuyStamin";

    Panel_StaminBuy() { WantUpdate(); }
    Panel_StaminBuy(const Panel_StaminBuy& other);

    eng::Handle<eng::Node> tra_animation;
    eng::Handle<eng::Button> btn_Close;
    eng::Handle<eng::Button> btn_Adbuy;
    eng::Handle<eng::Button> btn_Goldbuy;
    eng::Handle<eng::Text> txt_TimeRemain;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.tra_animation, s.btn_Close, s.btn_Adbuy, s.btn_Goldbuy, s.txt_TimeRemain);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void WatchVideo();
    void Close();
};
