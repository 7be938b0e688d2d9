#include "player/GoldShower.h"

#include <string>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSave_PlayerDataManager.h"

void GoldShower::Awake() {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        goldSubscription_ = player->onGoldValueChange.Subscribe([this] { Show(); });
    pop.curve = ScalePopAnim::DesignerCurve("overshoot");
    pop.minScale = 1;
    if (txt_GoldNum)
        if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
            txt_GoldNum->SetText(std::to_string(player->gold()));
    if (btn_GoldShop) btn_GoldShop->onClick.AddListener(eng::HandlerKey{this, 1}, [this] { OnTap(); });
}

void GoldShower::Show() {
    if (!GetNode()->ActiveSelf() || !txt_GoldNum) return;
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        txt_GoldNum->SetText(std::to_string(player->gold()));
}

void GoldShower::DoScaleAnime() {
    if (!pop.Play(*this)) return;
    if (const auto* sounds = TabrelConfigController::Instance().GetSoundConfig())
        SoundManager::Instance()->PlaySound2D(sounds->GetGold());
}

eng::Vec3 GoldShower::GetGoldImgPos() const {
    return trans_Gold ? trans_Gold->GetPosition() : GetNode()->GetPosition();
}

void GoldShower::OnTap() {
    PlayerHomeHooks::GoShopPanel(ShopFocus::Gold, true);
    onClickAdd.Invoke();
}

void GoldShower::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
