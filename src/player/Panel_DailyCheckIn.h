#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "player/DailyCheckInGetBtnCtr.h"
#include "player/DailyCheckinLoaderBasic.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"

namespace cfg {
class DailyCheckIn;
class TabrelDailyCheckInConfig;
}  // namespace cfg

// The daily check-in: the week of seven day cells holding the next claim, today's single claim and the
// claim multiplied by a rewarded video (DailyCheckinMul_OL times in all; after a single claim the video tops
// it up). Opened by the home window's check-in button and queued by home on a day whose claim is open.
class Panel_DailyCheckIn : public BaseWindow, public IUIManagerExtension {
    UI_WINDOW(Panel_DailyCheckIn)
    UI_RES_PATH("UITemplates/Panel_DailyCheckIn/Panel_DailyCheckIn")
public:
    static constexpr const char* kAdPlacement = "dailyCheckIn_DoubleReward";
    static constexpr int kDaysPerWeek = 7;

    Panel_DailyCheckIn() = default;
    Panel_DailyCheckIn(const Panel_DailyCheckIn& other) : BaseWindow(other) {}

    const UIWindowClass& type() const override { return GetWindowClass(); }

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Text> txt_X5, txt_X4, txt_GoldGet;
    eng::Handle<eng::Node> obj_AlreadyGet, dailyCheckinLoaderGroup;
    std::vector<eng::Handle<PanelDailCheckIn::DailyCheckinLoaderBasic>> dailyCheckinLoaders;
    eng::Handle<PanelDailCheckIn::DailyCheckInGetBtnCtr> dailyCheckInGetBtnCtr;
    const cfg::TabrelDailyCheckInConfig* table = nullptr;
    const cfg::DailyCheckIn* dailyCheckIn = nullptr;  // today's row

    static void Show();
    // Whether home should queue the window: today's claim is open and the count lies inside the table.
    static bool IsClaimOpen();
    // The multiplier, at least 1 whatever the remote value says.
    static int Multiplier();

    void ClickGet();
    void ClickGetDouble();
    void Refresh(bool isInit);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnDestroyWindow() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { Close(); }

private:
    const cfg::DailyCheckIn* Row(int index) const;
    int RowCount() const;
    void OnCellClicked(PanelDailCheckIn::DailyCheckinLoaderBasic& cell);
    void Grant(const cfg::DailyCheckIn& row, int rounds);
    void Close();
};
