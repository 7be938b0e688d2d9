#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The mode chooser popup: random match, create a room, join a room by number, the duel instructions (and,
// for the single game, continue and restart). A room-kind button stores the kind in the duel manager before
// its action runs; every button then closes the chooser with its shrink. A tap on the dark mask only closes.
class Panel_OnlineModeChoose : public BaseWindow {
    UI_WINDOW(Panel_OnlineModeChoose)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Panel_OnlineModeChoose")
public:
    using Action = std::function<void()>;

    Panel_OnlineModeChoose() = default;
    Panel_OnlineModeChoose(const Panel_OnlineModeChoose& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Node> btn_Rand, btn_createRoom, btn_findRoom, btn_continueGame, btn_restartGame,
        btn_PVPInstruction;
    eng::Handle<eng::Node> img_PVPInstruction;
    Action onRestartClick, onContinueClick, onRanMatchClick, onCreateRoomClick, onJoinRoomClick, onPVPInstructionClick;

    void ClearBtnClick();
    void OnShowBtn();
    // The chooser's own close: the shrink, then hidden.
    void OnHide();
    // Runs a button's effect by its name (after the click gate).
    void Press(const std::string& name);

protected:
    using BaseWindow::OnHide;
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnClickBgMask() override { OnHide(); }
    void OnAndroidBackDown() override { OnHide(); }
};
