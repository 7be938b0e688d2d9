/*
 * Presents a level before it is played and opens the game window on start. OnAfterShow settles the
 * level number, writes the title and rebuilds the target icons from the level record. The start
 * button checks stamina, announces the start through onEnterLevel and then swaps the windows. The
 * close button and the mask just hide this one.
 */
#include "level/Panel_LevelEnter.h"

#include <string>

#include "config/TabrelConfigController.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MainGame_Level.h"
#include "level/TargetItem.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/StaminaMgr.h"
#include "services/PlumoraEvent.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

Panel_LevelEnter::Panel_LevelEnter(const Panel_LevelEnter& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_LevelEnter::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_LevelEnter::OnInit() {
    BaseWindow::OnInit();
    lb_GadgetConfig = TabrelConfigController::Instance()->GetLB_GadgetConfig();
    // The pool needs both its parent and its template, and an existing pool is kept if this runs
    // again.
    if (GadgetParent && gadgetButton && !pool_GadgetButton)
        pool_GadgetButton =
            std::make_unique<GObjPool_WithPopList<GadgetButton>>(GadgetParent.Get(), gadgetButton.Get(), true, 0);
}

void Panel_LevelEnter::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_LevelEnter::OnAfterShow(const UIWindowContextDataPtr& showData) {
    GlobalDataManager* global = GlobalDataManager::Instance();
    // The player's current checkpoint is the default; a number in the show data replaces it.
    level = global->curCheckPoint;
    if (showData)
        if (const int* asked = showData->DataAs<int>()) level = *asked;
    if (titleTxt) titleTxt->SetText(eng::Format("{0} {1}", LocalizationMgr::GetString("Level"), level));
    eng::Node* parent = targetItemParent.Get();
    // Without a place for the icons, just the title is updated.
    if (!parent) return;
    for (auto& icon : icons_)
        if (icon) {
            // Icons of the previous show stay until this point. Each is released while its node
            // still exists, then destroyed.
            ReleaseTargetItem(icon.Get());
            eng::Node::Destroy(icon.Get());
        }
    icons_.clear();
    eng::Node* iconTemplate = parent->FindChild("targetItem");
    if (!iconTemplate) return;
    // Hidden because it shares the parent with its copies, which are switched on separately below.
    iconTemplate->SetActive(false);
    // The targets are collected first because the position of an icon depends on how many there
    // are: with five entries of which two are disabled, the icons are laid out for three.
    std::vector<TargetSetting> shown;
    // GetLevelData also makes this level the current one in PMLevelDataManager, so opening the
    // window changes what GetIsRewardMode answers.
    for (const TargetSetting& t : PMLevelDataManager::Instance()->GetLevelData(level).targetList)
        if (t.IsEnable && t.TargetsType != TargetTranType::MapProp_Plumora && t.TargetsType != TargetTranType::None)
            shown.push_back(t);
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        const TargetSetting& t = shown[static_cast<std::size_t>(i)];
        eng::Node* icon = eng::Node::Instantiate(iconTemplate, parent);
        icon->SetActive(true);
        const eng::Vec2 pos = Cloud_Level::TargetIconPos(i + 1, n);
        // Rows close enough that two of them stay inside the panel.
        if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({pos.x * 3, pos.y * 1.8f});
        // The level record holds the full count to reach, so it is shown as it is.
        ShowTargetItem(icon, t, t.TargetCount);
        icons_.emplace_back(icon);
    }
    InitGadget();
}

void Panel_LevelEnter::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_Start") {
        OnClickBtn_Start_Level();
    } else if (name == "closeBtn" || name == "mask") {
        Hide();
    }
}

// Too little stamina opens the purchase window and leaves this one in place, so the player can
// press start again afterwards.
void Panel_LevelEnter::OnClickBtn_Start_Level() {
    if (!StaminaMgr::Instance()->IsStamainEnough()) {
        Manager()->ShowWindow<Panel_StaminBuy>();
        return;
    }
    PlumoraEvent::LevelEnterClick();
    // Listeners run before the game window is opened, which gives them the chance to clear the
    // screen first.
    onEnterLevel();
    Hide();
    // The level may have been entered without the selection window, so it is hidden just when it
    // exists and is shown.
    if (auto* select = Manager()->GetWindow<Panel_LevelSelect>(false, false); select && select->IsShown())
        Manager()->HideWindow<Panel_LevelSelect>();
    Manager()->ShowWindow<Panel_MainGame_Level>();
}
