#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

// One cell of the level select grid: the level's number, a highlight for the current level, a tick on
// finished levels and a lock cover over levels not reached yet. Bound again whenever the grid shows it for
// another level.
class LevelSelectItem : public eng::Component {
    ENG_COMPONENT(LevelSelectItem)
public:
    LevelSelectItem() = default;
    LevelSelectItem(const LevelSelectItem& other);

    eng::Handle<eng::Text> levelIndexTxt;
    eng::Handle<eng::Image> SelectImg;
    eng::Handle<eng::Image> mask;
    eng::Handle<eng::Button> clickBtn;
    eng::Handle<eng::Node> doneMark;
    int currentLevelIndex = 0;
    bool isCanSelect = false;

    void RefreshInfo(int levelCount);
    void Select();
    void NoSelect();
    void OnClickItem();
    // Highlights this cell, makes its level current and starts it in the level game window.
    void SelectWithClick();
    void Find();

protected:
    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.levelIndexTxt, s.SelectImg, s.mask, s.clickBtn, s.doneMark);
    }

private:
    eng::Task<void> StartLevel();
};
