#pragma once
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
class GoldShopLoader_AD;
struct GameBaseConfig;

// A popup that sells the normal page's video gold from a single cell: gold_ADGetGold_Today gold a video,
// within the same daily limit. One video at a time; the limit is checked again when the video closes.
class Panel_GoldShop : public BaseWindow {
    UI_WINDOW(Panel_GoldShop)
    UI_RES_PATH("UITemplates/Shop/Panel_GoldShop")
public:
    static constexpr float kTweenTime = 0.4f;

    Panel_GoldShop() { WantUpdate(); }
    Panel_GoldShop(const Panel_GoldShop& other) : BaseWindow(other) { WantUpdate(); }

    eng::Handle<GoldShopLoader_AD> goldShopLoader_AD;
    eng::Handle<eng::Button> btn_GrayBack;
    eng::Handle<eng::Node> ani_Trans;
    const GameBaseConfig* gameBaseConfig = nullptr;

    void OnClickBuy();
    void Close();
    bool IsVideoPending() const { return m_videoPending; }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    // The back key leaves as a tap beside the card does.
    void OnAndroidBackDown() override { PressButton("btn_GrayBack"); }
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    // The cell's remaining count and countdown, every frame.
    void OnUpdate() override;

private:
    int Amount() const;
    bool m_videoPending = false;
};
