#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class SaveDateTime;

namespace PanelPlayer {

// The profile's head: name, first-start month, the settings button and the avatar that opens the editor.
class Part_Player_Head : public eng::Component {
    ENG_COMPONENT(Part_Player_Head)
public:
    Part_Player_Head() = default;
    Part_Player_Head(const Part_Player_Head& other) : eng::Component(other) {}

    std::function<void()> onClickHead;
    std::function<void()> onClickSetting;
    eng::Handle<eng::Button> btn_Settintg, btn_Head;
    eng::Handle<eng::Text> txt_Name, txt_FirstPlayTime;

    void Find();
    void Init();
    void SetData(const std::string& name, const SaveDateTime& time);
    void Refresh() {}
    // Month and year as plain numbers: March 2025 reads "3/2025".
    static std::string MonthYear(const SaveDateTime& time);
};

}  // namespace PanelPlayer
