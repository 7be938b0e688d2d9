#pragma once
#include <utility>

#include "player/RewardsData.h"
#include "ui/UIWindowContextData.h"

class IUIManagerExtension;

// Entry points of the daily reward window: the window with its argument (the bundle) for the popup queue,
// or shown at once. The window is null while it cannot join the queue.
class DailyRewardPanel_Helper {
public:
    static std::pair<IUIManagerExtension*, UIWindowContextDataPtr> GetPanelQueueData(const RewardsDataPtr& rewards);
    static void Show(const RewardsDataPtr& rewards);
};
