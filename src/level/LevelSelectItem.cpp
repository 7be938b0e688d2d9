/*
 * Binds one cell to a level number, shows how that level stands against the player's progress and
 * starts it on request. RefreshInfo can run repeatedly on the same cell, so it sets each mark both
 * on and off. Clicks are passed to the select window, while SelectWithClick stores the level as
 * current and lets StartLevel swap the windows behind the loading cover.
 */
#include "level/LevelSelectItem.h"

#include <string>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "ui/Finder.h"
#include "ui/LoadingHelper.h"
#include "ui/UIManager.h"

// currentLevelIndex and isCanSelect are not in Fields, so a clone starts with 0 and false until
// RefreshInfo binds it.
LevelSelectItem::LevelSelectItem(const LevelSelectItem& other) : Component(other) { eng::CopyFields(*this, other); }

void LevelSelectItem::RemapReferences(const eng::CloneMap& map) {
    Component::RemapReferences(map);
    // The copied handles still point at the template's children; this redirects them to the
    // clone's own.
    eng::RemapFields(*this, map);
}

void LevelSelectItem::Start() {
    eng::Handle<LevelSelectItem> self(this);
    if (eng::Button* b = clickBtn.Get())
        b->onClick.AddListener([self] {
            if (LevelSelectItem* item = self.Get()) item->OnClickItem();
        });
}

void LevelSelectItem::RefreshInfo(int levelCount) {
    currentLevelIndex = levelCount;
    if (eng::Text* t = levelIndexTxt.Get()) t->SetText(std::to_string(levelCount));
    GlobalDataManager* global = GlobalDataManager::Instance();
    Panel_LevelSelect* window = UIManager::Instance()->GetWindow<Panel_LevelSelect>(false, false);
    if (global->curCheckPoint == levelCount) {
        if (window) window->currentLevelSelectItem = eng::Handle<LevelSelectItem>(this);
        Select();
    } else {
        // A recycled cell that was the highlighted one no longer is.
        if (window && window->currentLevelSelectItem.Get() == this) window->currentLevelSelectItem = {};
        NoSelect();
    }
    // With passCP at 5, levels 1 to 4 are ticked, 5 is open without a tick, and 6 and up are
    // covered and ignore clicks.
    isCanSelect = global->passCP() >= levelCount;
    if (eng::Image* m = mask.Get()) m->GetNode()->SetActive(global->passCP() < levelCount);
    if (eng::Node* done = doneMark.Get()) done->SetActive(global->passCP() > levelCount);
}

void LevelSelectItem::Select() {
    if (eng::Image* img = SelectImg.Get()) img->GetNode()->SetActive(true);
}

void LevelSelectItem::NoSelect() {
    if (eng::Image* img = SelectImg.Get()) img->GetNode()->SetActive(false);
}

void LevelSelectItem::OnClickItem() {
    if (!isCanSelect) return;
    if (Panel_LevelSelect* window = UIManager::Instance()->GetWindow<Panel_LevelSelect>(false, false))
        window->OnClickLevelItem(this);
}

void LevelSelectItem::SelectWithClick() {
    Select();
    GlobalDataManager* global = GlobalDataManager::Instance();
    global->curCheckPoint = currentLevelIndex;
    global->reteyPlayCount = 0;
    StartLevel().Forget();
}

// No step uses a member of the cell, so the sequence can finish after the select window is hidden.
// The game window is shown before the other goes, and the loading cover is hidden last, even if
// the UI manager is gone.
eng::Task<void> LevelSelectItem::StartLevel() {
    LoadingHelper::Show();
    co_await eng::Delay(1);
    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) ui->ShowWindow<Panel_MainGame_Level>();
    co_await eng::Delay(1);
    if (UIManager* ui = UIManager::InstanceNotAutoCreate()) ui->HideWindow<Panel_LevelSelect>(true);
    co_await eng::Delay(500);
    LoadingHelper::Hide();
}

void LevelSelectItem::Find() {
    eng::Node* root = GetNode();
    levelIndexTxt = Finder::Bind<eng::Text>(root, "levelIndexTxt");
    clickBtn = Finder::Bind<eng::Button>(root, "clickBtn");
    SelectImg = Finder::Bind<eng::Image>(root, "SelectImg");
    mask = Finder::Bind<eng::Image>(root, "mask");
    doneMark = Finder::Bind<eng::Node>(root, "img_done");
}
