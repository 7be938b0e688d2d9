#include "player/GoldShower.h"

#include <algorithm>
#include <string>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {
int gHeld = 0;
eng::Event<>& HeldChanged() {
    static eng::Event<> e;
    return e;
}
int ShownGold(PlayerSave_PlayerDataManager& player) { return std::max(0, player.gold() - gHeld); }
}  // namespace

void GoldShower::HoldBack(int amount) {
    if (amount <= 0) return;
    gHeld += amount;
    HeldChanged().Invoke();
}

void GoldShower::Release(int amount) {
    if (amount <= 0) return;
    gHeld = std::max(0, gHeld - amount);
    HeldChanged().Invoke();
}

int GoldShower::Held() { return gHeld; }

void GoldShower::Awake() {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        goldSubscription_ = player->onGoldValueChange.Subscribe([this] { Show(); });
    heldSubscription_ = HeldChanged().Subscribe([this] { Show(); });
    pop.curve = ScalePopAnim::DesignerCurve("overshoot");
    pop.minScale = 1;
    if (txt_GoldNum)
        if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
            txt_GoldNum->SetText(std::to_string(ShownGold(*player)));
    if (btn_GoldShop) btn_GoldShop->onClick.AddListener(eng::HandlerKey{this, 1}, [this] { OnTap(); });
}

void GoldShower::Show() {
    if (!GetNode()->ActiveSelf() || !txt_GoldNum) return;
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        txt_GoldNum->SetText(std::to_string(ShownGold(*player)));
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
