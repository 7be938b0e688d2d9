#pragma once
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"

// The day's VIP currency, granted before the window opens: it shows the amount and only closes. Its
// argument's data is the currency row or the bundle the grant returned.
class Panel_DailyReward : public BaseWindow, public IUIManagerExtension {
    UI_WINDOW(Panel_DailyReward)
    UI_RES_PATH("UITemplates/Panel_DailyReward/Panel_DailyReward")
public:
    Panel_DailyReward() = default;
    Panel_DailyReward(const Panel_DailyReward& other) : BaseWindow(other) {}

    const UIWindowClass& type() const override { return GetWindowClass(); }

    eng::Handle<eng::Node> saferect;
    eng::Handle<eng::Text> txt_GoldNum;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnDestroyWindow() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { Close(); }

private:
    void Close();
    void ReleaseGold();

    int heldGold_ = 0;  // the shown grant's gold, kept off the counters until the window closes
};
