#pragma once
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// Leaving (shown with an argument) or restarting (without) a level for one heart. The caller sets onExit
// after the show; the exit button spends the heart and tells onExit whether it could, once per show.
class Panel_StaminLose : public BaseWindow {
    UI_WINDOW(Panel_StaminLose)
    UI_RES_PATH("UITemplates/Panel_Stamin/Panel_StaminLose")
public:
    Panel_StaminLose() = default;
    Panel_StaminLose(const Panel_StaminLose& other);

    eng::Handle<eng::Node> tra_animation;
    eng::Handle<eng::Button> btn_Exit;
    eng::Handle<eng::Button> closeBtn;
    eng::Handle<eng::Button> btn_Close2;
    eng::Handle<eng::Text> title;
    eng::Handle<eng::Text> txt_ExitBtn;
    std::function<void(bool)> onExit;

    void SetCallback(std::function<void(bool)> callback) { onExit = std::move(callback); }
    bool IsQuit() const { return isQuit_; }

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.tra_animation, s.btn_Exit, s.closeBtn, s.btn_Close2, s.title, s.txt_ExitBtn);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void Exit();
    bool isQuit_ = false;
};
