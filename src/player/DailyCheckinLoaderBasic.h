#pragma once
#include <functional>

#include "app/LiteFSM.h"
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace cfg {
class DailyCheckIn;
}

namespace PanelDailCheckIn {

enum class DailyCheckinLoaderState { Checked = 0, Checking = 1, WaitCheck = 2 };

// One day of the check-in week: claimed before today (Checked), today's and open (Checking), or still to
// come (WaitCheck, today's too once claimed). The looks are the children "bg_Checked" with "img_Checked",
// "bg_Checking" and "bg_WaitCheck"; the cell's own button runs the click action. Subclasses draw the reward.
class DailyCheckinLoaderBasic : public eng::Component {
public:
    using Action = std::function<void(DailyCheckinLoaderBasic&)>;

    int index = 0;
    eng::Handle<eng::Node> bg_Checked, img_Checked, bg_Checking, bg_WaitCheck;
    eng::Handle<eng::Button> button;
    Action onCheckIn;

    void InitSet(Action action);
    // A missing row is logged and leaves the cell as it was.
    void SetData(const cfg::DailyCheckIn* row, int rowIndex);
    void SetActive(bool active);
    DailyCheckinLoaderState State() const { return fsm_.nowState; }

protected:
    virtual void RefreshSprite(const cfg::DailyCheckIn& row, DailyCheckinLoaderState state) = 0;
    virtual void OnInit() = 0;

private:
    void Show(bool checked, bool checking, bool wait);
    LiteFSM<DailyCheckinLoaderState> fsm_;
    bool registered_ = false;
};

}  // namespace PanelDailCheckIn
