/*
 * Draws one building's cell in the building list: its area number, name, picture and state, which
 * is locked, under construction or built. Refresh stores the row and redraws the whole cell,
 * comparing the row's id with the current building and its progress in BuildAreaManager. A tap on
 * the view button asks the home window's build tab to play that building.
 */
#include "home/BuildInfoItem.h"

#include "engine/scene/Node.h"
#include "home/BuildAreaManager.h"
#include "home/BuildResLoadHelper.h"
#include "home/ChildPanel_Build.h"
#include "home/Panel_Welcome.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

namespace {
void Show(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}
}  // namespace

// Has to run before the first Refresh, which adds the button's listener once and does not try
// again if the button was not bound by then.
void BuildInfoItem::Find() {
    eng::Node* root = GetNode();
    buildIndexTxt = Finder::Bind<eng::Text>(root, "buildIndexTxt");
    processTxt = Finder::Bind<eng::Text>(root, "processTxt");
    buildingNameTxt = Finder::Bind<eng::Text>(root, "buildingNameTxt");
    buildedNameTxt = Finder::Bind<eng::Text>(root, "buildedNameTxt");
    buildingTran = Finder::Bind<eng::Node>(root, "buildingTran");
    buildedTran = Finder::Bind<eng::Node>(root, "buildedTran");
    titleImgUnlock = Finder::Bind<eng::Node>(root, "titleImgUnlock");
    titleImgLock = Finder::Bind<eng::Node>(root, "titleImgLock");
    lockImg = Finder::Bind<eng::Image>(root, "lockImg");
    buildImg = Finder::Bind<eng::Image>(root, "buildImg");
    progressFill = Finder::Bind<eng::Image>(root, "progressFill");
    buildViewBtn = Finder::Bind<eng::Button>(root, "buildViewBtn");
}

// The cell keeps a pointer to the row, so the row has to outlive the cell's use of it. Refresh may
// be called many times, and isInit keeps a tap from running the handler more than once.
void BuildInfoItem::Refresh(const cfg::BuildingItem& row) {
    buildingItem = &row;
    if (!isInit) {
        isInit = true;
        eng::Handle<BuildInfoItem> self(this);
        if (eng::Button* b = buildViewBtn.Get())
            b->onClick.AddListener([self] {
                if (BuildInfoItem* item = self.Get()) item->OnViewBtnClick();
            });
    }
    InitShow();
}

void BuildInfoItem::InitShow() {
    if (!buildingItem) return;
    const std::string index =
        LocalizationMgr::GetString("Area") + std::to_string(BuildAreaManager::GetCurrentBuildIndex(*buildingItem));
    if (eng::Text* t = buildIndexTxt.Get()) t->SetText(index);
    const std::string name = LocalizationMgr::GetString(buildingItem->BuildingName);
    if (eng::Text* t = buildingNameTxt.Get()) t->SetText(name);
    if (eng::Text* t = buildedNameTxt.Get()) t->SetText(name);
    SetLockState();
    SetBuildImg();
}

// With building 1003 current at progress 2 of 5, the cell of 1002 shows as built, 1003 shows as
// under construction with the bar at 0.4 and "2/5", and 1004 shows as locked.
void BuildInfoItem::SetLockState() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const int current = model->currentBuildingID();
    if (buildingItem->Id > current) {
        SetLockStateShow(false);
        return;
    }
    SetLockStateShow(true);
    const bool isCurrent = buildingItem->Id == current;
    const int done = model->currentBuildingProcess(), max = buildingItem->MaxProcess;
    const bool building = isCurrent && done != max;
    // SetLockStateShow has just turned both parts on, so these two calls must come after it to
    // leave one of them showing.
    Show(buildingTran, building);
    Show(buildedTran, !building);
    if (!isCurrent) return;
    // A building without stages gets an empty bar instead of a division by zero.
    if (eng::Image* fill = progressFill.Get()) fill->SetFillAmount(max > 0 ? static_cast<float>(done) / max : 0);
    if (eng::Text* t = processTxt.Get()) t->SetText(std::to_string(done) + "/" + std::to_string(max));
}

void BuildInfoItem::SetLockStateShow(bool isUnlock) {
    Show(buildingTran, isUnlock);
    Show(buildedTran, isUnlock);
    if (eng::Image* lock = lockImg.Get()) lock->GetNode()->SetActive(!isUnlock);
    // The default material is set again on unlocking, because a cell that was grey earlier is
    // reused for the same building once it opens.
    const eng::DrawMaterial look = isUnlock ? eng::DrawMaterial{} : greyMaterial;
    if (eng::Image* img = buildImg.Get()) img->material = look;
    if (eng::Text* t = buildingNameTxt.Get()) t->material = look;
    Show(titleImgUnlock, isUnlock);
    Show(titleImgLock, !isUnlock);
}

void BuildInfoItem::SetBuildImg() {
    BuildAreaManager* model = BuildAreaManager::Instance();
    const int current = model->currentBuildingID();
    // Earlier buildings count as finished by their id alone; the current one also needs all its
    // stages done. The result picks the finished or the temporary picture.
    isFinished =
        buildingItem->Id < current || (buildingItem->Id == current && model->CheckIsCompleteCurrentBuildItem());
    if (eng::Image* img = buildImg.Get()) {
        img->SetSprite(BuildResLoadHelper::Instance()->GetInfoSprite(
            BuildAreaManager::GetBuildingItemSprite(*buildingItem, isFinished)));
        // Without a sprite the image is made fully transparent, so no blank rectangle shows.
        img->SetColor({1, 1, 1, img->GetSprite() ? 1.0f : 0.0f});
    }
}

// The two events are sent on each tap, but the view plays only if the home window and its build
// tab exist.
void BuildInfoItem::OnViewBtnClick() {
    PlumoraEvent::s_AreaView();
    PlumoraEvent::F_Area_View_22();
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_Welcome* home = ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
    if (ChildPanel_Build* tab = home ? home->childPanel_Build.Get() : nullptr) tab->PlayViewBuildTorvel(this).Forget();
}
