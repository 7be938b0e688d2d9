#pragma once
#include "engine/canvas/Button.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "level/LevelSelectItem.h"
#include "level/SelectLevelScrollView.h"
#include "ui/BaseWindow.h"

// A grid of the game's levels: reached ones can be chosen and start at once in the level game window, later
// ones are covered, the current one is highlighted.
class Panel_LevelSelect : public BaseWindow {
    UI_WINDOW(Panel_LevelSelect)
    UI_RES_PATH("UITemplates/Level/Panel_LevelSelect")
public:
    // The back button: home shows again (home sits above levels, so it listens here).
    static inline eng::Event<> onBack;

    Panel_LevelSelect() = default;
    Panel_LevelSelect(const Panel_LevelSelect& other);

    eng::Handle<SelectLevelScrollView> selectLevelScrollView;
    eng::Handle<eng::Button> backBtn;
    eng::Handle<LevelSelectItem> currentLevelSelectItem;

    void OnClickLevelItem(LevelSelectItem* levelSelectItem);
    void SetCurrentSelectItem(LevelSelectItem* levelSelectItem) {
        currentLevelSelectItem = eng::Handle<LevelSelectItem>(levelSelectItem);
    }
    void Find();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnShow(const UIWindowContextDataPtr& showData) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.selectLevelScrollView, s.backBtn);
    }
};
