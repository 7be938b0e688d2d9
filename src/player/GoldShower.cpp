/*
 * Shows the record's gold minus one amount held back for the whole program, so all counters agree
 * on what the player has yet to collect. HoldBack and Release change that amount and then raise
 * the record's gold event; a counter subscribed in Awake answers by redrawing through Show.
 * ForgetHeld clears the amount without raising the event, so the counters keep their text until
 * the next one.
 */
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
// Belongs to the current record: a new one (a restart) starts with nothing held.
int gHeld = 0;
// The held amount can be larger than the balance, so the result stops at zero: a balance of 50
// with 80 held shows 0.
int ShownGold(PlayerSave_PlayerDataManager& player) { return std::max(0, player.gold() - gHeld); }
}  // namespace

void GoldShower::HoldBack(int amount) {
    PlayerSave_PlayerDataManager* player = amount > 0 ? PlayerSave_PlayerDataManager::InstanceNotAutoCreate() : nullptr;
    if (!player) return;
    gHeld += amount;
    player->onGoldValueChange.Invoke();
}

// Windows let go of their gold as they are destroyed, also at shutdown: the record is never made again for it.
void GoldShower::Release(int amount) {
    if (amount <= 0) return;
    // Releasing more than is held leaves zero, not a negative amount that would inflate the number
    // shown.
    gHeld = std::max(0, gHeld - amount);
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::InstanceNotAutoCreate())
        player->onGoldValueChange.Invoke();
}

int GoldShower::Held() { return gHeld; }

void GoldShower::ForgetHeld() { gHeld = 0; }

void GoldShower::Awake() {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        goldSubscription_ = player->onGoldValueChange.Subscribe([this] { Show(); });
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
    // A pop that Play turns down makes no sound either.
    if (!pop.Play(*this)) return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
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
