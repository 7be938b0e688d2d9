/*
 * Refills the level grid on each show from the highest level reached, and handles taps on its
 * cells so that one cell at a time is the current one. A tap passes the stamina check before it
 * can change the selection.
 */
#include "level/Panel_LevelSelect.h"

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/StaminaMgr.h"
#include "ui/Finder.h"
#include "ui/UIManager.h"

Panel_LevelSelect::Panel_LevelSelect(const Panel_LevelSelect& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
}

void Panel_LevelSelect::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_LevelSelect::OnInitProperty(UIWindowProperty& /*property*/) {
    eng::Handle<Panel_LevelSelect> self(this);
    if (eng::Button* b = backBtn.Get())
        b->onClick.AddListener([self] {
            if (!self) return;
            // The window is told to hide before onBack fires, so listeners run after that request.
            self->Hide();
            onBack();
        });
}

void Panel_LevelSelect::OnShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnShow(showData);
    if (SelectLevelScrollView* view = selectLevelScrollView.Get())
        view->RefreshPanel(GlobalDataManager::Instance()->MaxGameLevel);
}

void Panel_LevelSelect::OnClickLevelItem(LevelSelectItem* levelSelectItem) {
    if (!levelSelectItem) return;
    // Too little stamina opens the purchase window and leaves the current selection untouched.
    if (!StaminaMgr::Instance()->IsStamainEnough()) {
        Manager()->ShowWindow<Panel_StaminBuy>();
        return;
    }
    LevelSelectItem* current = currentLevelSelectItem.Get();
    // A second tap on the current cell runs its click again without unselecting it first.
    if (current && current == levelSelectItem) {
        current->SelectWithClick();
        return;
    }
    if (current && current->GetNode()->ActiveInHierarchy()) current->NoSelect();
    // Stored before SelectWithClick, so code run by that call already finds the new cell as
    // current.
    currentLevelSelectItem = eng::Handle<LevelSelectItem>(levelSelectItem);
    levelSelectItem->SelectWithClick();
}

void Panel_LevelSelect::Find() {
    eng::Node* root = GetNode();
    selectLevelScrollView = Finder::Bind<SelectLevelScrollView>(root, "selectLevelScrollView");
    backBtn = Finder::Bind<eng::Button>(root, "backBtn");
}
