#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
namespace PanelAvatar {
class Part_Avatar_Head;
}
class Part_Avatar_Grids;
class AvatarLoader;

// The avatar editor, opened from the profile: the name and the three avatar parts. A change is posted to
// the ranking service first and saved only when the service accepted it. Only parts the player owns or
// gets free are posted and applied; the saved part stands in for any other choice.
class Panel_Avatar : public BaseWindow {
    UI_WINDOW(Panel_Avatar)
    UI_RES_PATH("UITemplates/Avatar/Panel_Avatar")
public:
    static constexpr float kOpenScale = 0.3f;
    static constexpr float kCloseScale = 0.2f;

    Panel_Avatar() = default;
    Panel_Avatar(const Panel_Avatar& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safearea;
    eng::Handle<PanelAvatar::Part_Avatar_Head> part_Avatar_Head;
    eng::Handle<Part_Avatar_Grids> part_Avatar_Grids;
    eng::Handle<AvatarLoader> avatar_Loader;
    eng::Handle<eng::Button> btn_Ensure;

    // The name as it will be stored and sent: trimmed of surrounding white space; none when it holds a
    // control character or breaks the name rule (empty, over 20 UTF-16 units).
    static std::optional<std::string> StoredName(std::string_view typed);

    void OnClickBtn_Ensure();
    void Close();
    // True while a post is out (tests).
    bool IsSaving() const { return m_saving; }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override;

private:
    static eng::Task<void> SaveTask(eng::Handle<Panel_Avatar> self, std::string name);
    bool m_saving = false;
};
