#pragma once

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Node;
}
namespace PanelPlayer {
class Part_Player_Head;
class Part_Player_Data;
}  // namespace PanelPlayer

// The player's profile card: avatar, name, the month of the first start and six statistics, read at each
// show. Leads to the settings window and the avatar editor, which open over it.
class Panel_Player : public BaseWindow {
    UI_WINDOW(Panel_Player)
    UI_RES_PATH("UITemplates/Player/Panel_Player")
public:
    static constexpr float kOpenScale = 0.3f;
    static constexpr float kCloseScale = 0.2f;

    Panel_Player() = default;
    Panel_Player(const Panel_Player& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safearea;
    eng::Handle<PanelPlayer::Part_Player_Head> part_Head;
    eng::Handle<PanelPlayer::Part_Player_Data> part_Data;

    void Close();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override;
};
