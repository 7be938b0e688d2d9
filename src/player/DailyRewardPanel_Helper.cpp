/*
 * Opens the daily reward window at once, or pairs it with its argument for a popup queue; both
 * paths wrap the bundle under the same "DailyReward" name.
 */
#include "player/DailyRewardPanel_Helper.h"

#include "player/Panel_DailyReward.h"
#include "ui/IUIManagerExtension.h"
#include "ui/UIManager.h"

std::pair<IUIManagerExtension*, UIWindowContextDataPtr> DailyRewardPanel_Helper::GetPanelQueueData(
    const RewardsDataPtr& rewards) {
    auto data = UIWindowContextData::Make("DailyReward", rewards);
    UIManager* ui = UIManager::Instance();
    Panel_DailyReward* window = ui ? ui->GetWindow<Panel_DailyReward>(false, false) : nullptr;
    // Preloading creates no result here, so the window is asked for again; it may still be null,
    // and the data is returned regardless.
    if (!window && ui) {
        ui->PreLoadWindow<Panel_DailyReward>();
        window = ui->GetWindow<Panel_DailyReward>(false, false);
    }
    IUIManagerExtension* panel = window ? window->GetNode()->GetComponent<IUIManagerExtension>() : nullptr;
    return {panel, data};
}

void DailyRewardPanel_Helper::Show(const RewardsDataPtr& rewards) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowWindow<Panel_DailyReward>(UIWindowContextData::Make("DailyReward", rewards));
}
