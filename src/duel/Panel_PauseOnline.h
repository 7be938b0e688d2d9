#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "ui/BaseWindow.h"

// The duel's pause popup: the sound switches and the surrender. It does not pause the duel: the game state
// stays `playing` and both clocks run on the service's time.
class Panel_PauseOnline : public BaseWindow {
    UI_WINDOW(Panel_PauseOnline)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Game/Panel_PauseOnline")
public:
    Panel_PauseOnline() = default;
    Panel_PauseOnline(const Panel_PauseOnline& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> safearea;

    void HideWitehAni();
    void OnClickBtn_Home();
    // Surrender: a loss posted, the duel left, home shown; the saved duel counts stay as they are.
    void GameGiveUp();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { HideWitehAni(); }
    void RemapReferences(const eng::CloneMap& map) override {
        BaseWindow::RemapReferences(map);
        eng::RemapFields(*this, map);
    }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safearea);
    }
};
