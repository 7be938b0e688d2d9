/*
 * Keeps a list of locked buttons and adds the frame time to each entry's timer until its interval
 * is reached, when the button is unlocked and the entry dropped.
 */
#include "ui/TK_BtnControl.h"

#include "engine/scene/Time.h"

void TK_BtnControl::AddClickInterval(eng::Selectable* btn, float interval) {
    if (!btn) return;
    TK_BtnControl* control = Instance();
    // Without an instance, or before its OnInit, the button stays as it is, since no timer would
    // unlock it.
    if (!control || !control->m_listReady) return;
    btn->SetInteractable(false);
    for (auto& item : control->m_btnList) {
        if (item.btn.Get() == btn) {
            item.interval = interval;
            item.timer = 0;
            return;
        }
    }
    control->m_btnList.push_back({eng::Handle<eng::Selectable>(btn), 0, interval, false});
}

void TK_BtnControl::Update() {
    const float dt = eng::Time::deltaTime();
    // A button destroyed while it waits just drops out.
    std::erase_if(m_btnList, [dt](BtnItem& item) {
        eng::Selectable* btn = item.btn.Get();
        if (!btn) return true;
        item.timer += dt;
        if (item.interval <= item.timer) {
            btn->SetInteractable(true);
            return true;
        }
        return false;
    });
}
