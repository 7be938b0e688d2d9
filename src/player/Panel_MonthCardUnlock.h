#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "player/VipUnlockItemLoader.h"
#include "ui/BaseWindow.h"

// The month card: its daily reward (claim, or "not ready!" until the next day) and the daily 50-gold tip,
// which flies to home's gold counter. Opened by the home window's month-card button.
class Panel_MonthCardUnlock : public BaseWindow {
    UI_WINDOW(Panel_MonthCardUnlock)
    UI_RES_PATH("UITemplates/Panel_MonthCardUnlock/Panel_MonthCardUnlock")
public:
    static constexpr const char* kNotReady = "not ready!";

    Panel_MonthCardUnlock() { WantUpdate(); }
    Panel_MonthCardUnlock(const Panel_MonthCardUnlock& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safearea, group_Items, img_DailGoldLight, trans_Gold;
    eng::Handle<VipUnlockItemLoader> vipUnlockItemLoader;
    eng::Handle<eng::Button> btn_CanGet, btn_CanNotGet, btn_DailyGold;
    eng::Handle<eng::Text> txt_TimeRemaining_Get, txt_TimeRemaining_CanNotGet;

    void Refresh();
    void ClickDailyGold();
    int CellCount() const { return static_cast<int>(cells_.size()); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnUpdate() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { Close(); }

private:
    void Close();
    std::shared_ptr<GObjPool<VipUnlockItemLoader>> pool_;
    std::vector<VipUnlockItemLoader*> cells_;
    eng::Subscription dailyToken_, rewardToken_;
};
