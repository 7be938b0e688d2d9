/*
 * Draws one skin of a list and handles its selection. Init binds the parts, wires the radio button
 * and registers the two states; SetData runs it, stores the skin and sets picture, state, badge
 * and selection. A selection by the player goes through Selected, which clears the badge and saves
 * the choice. Derived buttons join in through BindParts, OnSetData and OnSelected.
 */
#include "home/SkinLoader_ShopButton.h"

#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "play/SkinLoadHelper.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/SaveGroups.h"
#include "ui/Finder.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"

namespace {

void SetShown(eng::Node* node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void SkinLoader_ShopButton::Init() {
    if (inited_) return;
    inited_ = true;
    eng::Node* root = GetNode();
    playerSave_PlayerDataManager = PlayerSave_PlayerDataManager::Instance();
    img_Show = Finder::Bind<GImage_SizeAdaptive>(root, "img_Show");
    gRadioButton = Finder::Bind<GRadioButton>(root, "gRadioButton");
    obj_Lock = Finder::Bind<eng::Node>(root, "obj_Lock");
    obj_UnLock = Finder::Bind<eng::Node>(root, "obj_UnLock");
    btn_Unlock = Finder::Bind<eng::Button>(root, "btn_Unlock");
    txt_Need = Finder::Bind<eng::Text>(root, "txt_Need");
    redPoint = Finder::Bind<eng::Node>(root, "redPoint");
    // Derived parts are bound within the same once-only guard, so they are ready before the first
    // OnSetData.
    BindParts(root);
    eng::Handle<SkinLoader_ShopButton> self(this);
    if (GRadioButton* radio = gRadioButton.Get()) {
        radio->Init();
        radio->AddListener_OnSelected(
            [self] {
                if (SkinLoader_ShopButton* b = self.Get()) b->Selected();
            },
            true);
    }
    if (eng::Button* unlock = btn_Unlock.Get())
        unlock->onClick.AddListener([self] {
            if (SkinLoader_ShopButton* b = self.Get()) b->OnClickUnlock();
        });
    // The radio button can be selected only in the unlocked look, which keeps a skin the player
    // doesn't own from reaching Selected by a tap.
    auto look = [self](bool unlocked) {
        SkinLoader_ShopButton* b = self.Get();
        if (!b) return;
        if (GRadioButton* radio = b->gRadioButton.Get()) radio->interactable = unlocked;
        SetShown(b->obj_Lock.Get(), !unlocked);
        SetShown(b->obj_UnLock.Get(), unlocked);
        b->state_ = unlocked ? SkinLoader_ShopButtonState::Unlock : SkinLoader_ShopButtonState::Lock;
    };
    liteFSM.AddState(
        SkinLoader_ShopButtonState::Lock, [look] { look(false); }, nullptr);
    liteFSM.AddState(
        SkinLoader_ShopButtonState::Unlock, [look] { look(true); }, nullptr);
    if (GImage_SizeAdaptive* img = img_Show.Get()) rect_Show = img->rectTransform;
}

void SkinLoader_ShopButton::SetData(const cfg::SkinData& skin, GRadioButtonLoader* group, bool isSizeAdaptive) {
    Init();
    // Only the address is kept, so the skin must outlive its use by this button.
    plumoraSkin = &skin;
    PlayerSave_PlayerDataManager* record = playerSave_PlayerDataManager;
    if (GImage_SizeAdaptive* img = img_Show.Get()) {
        SkinLoadHelper* skins = SkinLoadHelper::Instance();
        img->SetSprite(skins ? skins->LoadSkinSprite(skin) : nullptr);
        if (!isSizeAdaptive)
            if (eng::RectTransform* rect = rect_Show.Get()) rect->SetSizeDelta(defaultSize);
    }
    // Without a player record the skin counts as not owned and is shown locked.
    liteFSM.ChangeState(record && record->HaveSkin(skin) ? SkinLoader_ShopButtonState::Unlock
                                                         : SkinLoader_ShopButtonState::Lock);
    const std::set<int>& seen = PlayerSave_ActivityManager::Instance()->GetSkinRedpoints();
    // The badge needs a flagged skin that hasn't been seen: for SkinID 7, a seen set of {3, 5}
    // shows it and {3, 7} hides it.
    SetShown(redPoint.Get(), skin.IsReadPoint && !seen.contains(skin.SkinID));
    if (eng::Text* need = txt_Need.Get()) need->GetNode()->SetActive(false);
    if (GRadioButton* radio = gRadioButton.Get()) {
        radio->gRadioButtonLoader = eng::Handle<GRadioButtonLoader>(group);
        const PlumoraSkinSave_Group* saved = record ? record->GetPlumoraSkinSaveData(skin.SkinType) : nullptr;
        // Selects the saved choice of this skin type without the selected action; otherwise
        // drawing the list would mark the badge seen and save the choice again.
        if (saved && saved->PlumoraSkinDatas_Choose && saved->PlumoraSkinDatas_Choose->SkinID == skin.SkinID)
            radio->Click_NoOnSelectedAction();
    }
    OnSetData(skin, group);
}

void SkinLoader_ShopButton::Selected() {
    // The skin is read once, so OnSelected gets the same one even if saving the choice leads to
    // new data for this button. It is null until SetData has run.
    const cfg::SkinData* skin = plumoraSkin;
    if (!skin) return;
    PlayerSave_ActivityManager* activity = PlayerSave_ActivityManager::Instance();
    // A skin already in the seen set isn't recorded again.
    if (skin->IsReadPoint && !activity->GetSkinRedpoints().contains(skin->SkinID)) {
        activity->SetRedpoint(skin->SkinTypeShop, skin->SkinID);
        SetShown(redPoint.Get(), false);
    }
    if (playerSave_PlayerDataManager) playerSave_PlayerDataManager->SetChoose(*skin);
    OnSelected(*skin);
}

void SkinLoader_ShopButton::Refresh() {
    if (GRadioButton* radio = gRadioButton.Get()) radio->ReFresh();
}
