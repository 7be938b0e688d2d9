#pragma once
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Handle.h"

// The timer that unlocks buttons locked after a click (TK_BtnScale's interval lock). Counts frame time.
class TK_BtnControl : public SceneSingleton<TK_BtnControl> {
    ENG_COMPONENT(TK_BtnControl)
public:
    struct BtnItem {
        eng::Handle<eng::Selectable> btn;
        float timer = 0;     // seconds elapsed
        float interval = 0;  // seconds to wait
        bool waitClear = false;
    };

    TK_BtnControl() { WantUpdate(); }
    TK_BtnControl(const TK_BtnControl& other) : SceneSingleton<TK_BtnControl>(other) { WantUpdate(); }

    // Makes btn not interactable and interactable again after `interval` seconds; a button already
    // waiting starts over with the new interval.
    static void AddClickInterval(eng::Selectable* btn, float interval);

    const std::vector<BtnItem>& Items() const { return m_btnList; }

    void Update() override;

protected:
    void OnInit() override { m_listReady = true; }

private:
    std::vector<BtnItem> m_btnList;
    bool m_listReady = false;
};
