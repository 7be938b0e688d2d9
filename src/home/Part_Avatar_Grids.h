#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "config/cfg/Enums.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace cfg {
class AvatarsData;
}
namespace eng {
class Node;
}
class GRadioButton;
class GRadioButtonLoader;

// The avatar editor's choice grids: one tab and one grid of cells per kind (picture, frame, background),
// every row of the avatar table offered by ascending Sort. A tap on a cell makes it the temporary choice
// of its kind; nothing is saved here.
class Part_Avatar_Grids : public eng::Component {
    ENG_COMPONENT(Part_Avatar_Grids)
public:
    using Choice = std::map<cfg::AvatarType, const cfg::AvatarsData*>;
    static constexpr cfg::AvatarType kKinds[] = {cfg::AvatarType::Avatar, cfg::AvatarType::Frame, cfg::AvatarType::BG};
    // Tab titles (localization keys) by kind.
    static constexpr const char* kTitles[] = {"Role", "Decor", "Background"};
    // Grid objects by kind; the cell template is "template_Cell" under the part.
    static constexpr const char* kGrids[] = {"SR_Avatar", "SR_Frame", "SR_BG"};
    static constexpr const char* kTabs[] = {"tab_Avatar", "tab_Frame", "tab_BG"};

    Part_Avatar_Grids() = default;
    Part_Avatar_Grids(const Part_Avatar_Grids& other) : eng::Component(other) {}

    std::function<void(const Choice&)> onChangeAvatar;

    void Init();
    // The temporary choice back to the saved parts.
    void Refresh();
    void SetType(cfg::AvatarType kind);
    void ChangeAvatar(const cfg::AvatarsData& row);
    const Choice& GetAvatarTempChooseDic() const { return avatarTempChooseDic; }
    // The cell of a row (tests tap it).
    GRadioButton* CellOf(int rowId) const;
    cfg::AvatarType CurrentType() const { return m_type; }

private:
    struct Cell {
        eng::Handle<GRadioButton> button;
        const cfg::AvatarsData* row = nullptr;
    };
    Choice avatarTempChooseDic;
    std::vector<Cell> m_cells;
    std::map<cfg::AvatarType, eng::Handle<eng::Node>> m_grids;
    std::vector<eng::Handle<GRadioButton>> m_tabs;
    cfg::AvatarType m_type = cfg::AvatarType::Avatar;
    bool m_inited = false;
};
