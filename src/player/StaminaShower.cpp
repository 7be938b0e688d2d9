/*
 * Displays stamina by polling StaminaMgr in Update, so the texts need no change event.
 * DoScaleAnime adds a pop with sound on request, and the buy button sends its event, opens the
 * shop at stamina and then notifies onClickAdd.
 */
#include "player/StaminaShower.h"

#include <string>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerServiceHooks.h"
#include "player/StaminaMgr.h"

void StaminaShower::Awake() {
    pop.curve = ScalePopAnim::DesignerCurve("overshoot");
    // The curve may begin at 0, as the built-in one does; the floor of 1 keeps the counter from
    // vanishing at each pop.
    pop.minScale = 1;
    if (btn_Buy)
        btn_Buy->onClick.AddListener(eng::HandlerKey{this, 1}, [this] {
            PlayerServiceHooks::SendEvent("s_HomeHeartAdd", {});
            PlayerHomeHooks::GoShopPanel(ShopFocus::Stamina, false);
            onClickAdd.Invoke();
        });
    WantUpdate();
}

void StaminaShower::Update() {
    StaminaMgr* stamina = StaminaMgr::Instance();
    if (!stamina) return;
    if (txt_Stamina) txt_Stamina->SetText(std::to_string(stamina->stamina()));
    if (txt_RecoverTime) txt_RecoverTime->SetText(stamina->staminaRecoverTime());
    SetModeShow();
}

void StaminaShower::SetModeShow() {
    StaminaMgr* stamina = StaminaMgr::Instance();
    bool infinite = stamina && stamina->isInfiniteStaminaTimeMode;
    if (infiniteImg) infiniteImg->SetActive(infinite);
    // Only the count gives way to the infinite mark. The countdown text stays, as it also shows
    // the infinite time left.
    if (txt_Stamina) txt_Stamina->GetNode()->SetActive(!infinite);
}

void StaminaShower::DoScaleAnime() {
    if (!pop.Play(*this)) return;
    // Reached only when the pop started, so an inactive counter makes no sound.
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        SoundManager::Instance()->PlaySound2D(sounds->GetGold());
}

eng::Vec3 StaminaShower::GetGoldImgPos() const { return bg_Heart ? bg_Heart->GetPosition() : GetNode()->GetPosition(); }

void StaminaShower::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
