/*
 * Offers gold for a watched video from one shop cell. OnInit fills the cell and routes its tap to
 * OnClickBuy, which checks the day's remaining count, plays the video and pays out in its
 * callback. The count lives in the player record, so OnUpdate reads it afresh for display instead
 * of keeping a copy here.
 */
#include "home/Panel_GoldShop.h"

#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "engine/canvas/Button.h"
#include "engine/scene/Node.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/GoldShopLoader_AD.h"
#include "home/RewardVideo.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PMSDKManager.h"
#include "ui/Finder.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_GoldShop::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Popup; }

// Gold paid per video; 2 stands in when OnInit found no config. The cell's label and the payout
// both come from here, so they agree.
int Panel_GoldShop::Amount() const { return gameBaseConfig ? gameBaseConfig->gold_ADGetGold_Today : 2; }

void Panel_GoldShop::OnInit() {
    eng::Node* root = GetNode();
    goldShopLoader_AD = Finder::Bind<GoldShopLoader_AD>(root, "goldShopLoader_AD");
    btn_GrayBack = Finder::Bind<eng::Button>(root, "btn_GrayBack");
    ani_Trans = Finder::Bind<eng::Node>(root, "ani_Trans");
    gameBaseConfig = ConfigController::Instance() ? ConfigController::Instance()->GetGameBaseConfig() : nullptr;
    // The callbacks hold a handle instead of a bare pointer, so one that fires after the window is
    // gone finds null and does nothing.
    eng::Handle<Panel_GoldShop> self(this);
    if (eng::Button* back = btn_GrayBack.Get())
        back->onClick.AddListener([self] {
            if (Panel_GoldShop* w = self.Get()) w->Close();
        });
    if (GoldShopLoader_AD* cell = goldShopLoader_AD.Get()) {
        cell->Init();
        cell->SetData(nullptr, Amount(), false, [self] {
            if (Panel_GoldShop* w = self.Get()) w->OnClickBuy();
        });
    }
}

void Panel_GoldShop::OnAfterShow(const UIWindowContextDataPtr&) {
    UIAnimationHelper::UIScaleAnimation_Open(ani_Trans.Get(), nullptr, kTweenTime, 0.3f, 1);
}

// Shrinks the card and leaves the actual hiding to the animation's callback, so the window is not
// taken away at the tap itself.
void Panel_GoldShop::Close() {
    UIAnimationHelper::UIScaleAnimation_Hide(
        ani_Trans.Get(),
        [self = eng::Handle<Panel_GoldShop>(this)] {
            if (BaseUIManagerCore* ui = self ? self->Manager() : nullptr) ui->HideWindow<Panel_GoldShop>();
        },
        kTweenTime, 1, 0.2f);
}

void Panel_GoldShop::OnUpdate() {
    if (GoldShopLoader_AD* cell = goldShopLoader_AD.Get())
        cell->SetTime(std::to_string(PlayerSave_PlayerDataManager::Instance()->goldnum_TodayADGold_Remaining()),
                      ChildPanel_Shop_Normal::RefreshTimeText());
}

void Panel_GoldShop::OnClickBuy() {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    // Checked before the video starts, so the player is not made to watch one that could pay
    // nothing.
    if (record->goldnum_TodayADGold_Remaining() <= 0) {
        MessageBoxHealper::Show_OneButtonMSGBos(ChildPanel_Shop_Normal::Localized(ChildPanel_Shop_Normal::kUsedUp),
                                                nullptr, true);
        return;
    }
    // Taken before the video and captured by value, so the payout needs nothing from the window,
    // whose pointer the callback ignores.
    const int amount = Amount();
    ShowRewardVideoFor<Panel_GoldShop>(
        this, &Panel_GoldShop::m_videoPending,
        [amount](Panel_GoldShop*, bool earned) {
            if (!earned) return;
            PlayerSave_PlayerDataManager* r = PlayerSave_PlayerDataManager::Instance();
            // The count can change while the video plays: with 1 left at the tap and 0 at the end,
            // this stops the payout and keeps the count from reaching -1.
            if (r->goldnum_TodayADGold_Remaining() <= 0) {
                ZelmorDebug::LogWarning(
                    "gold popup: today's video gold ran out while the video played; nothing granted");
                return;
            }
            // One video uses one unit of the daily count whatever the amount: with 3 left and an
            // amount of 2, the count becomes 2 and the player gains 2 gold.
            r->goldnum_TodayADGold_Remaining(r->goldnum_TodayADGold_Remaining() - 1);
            ItemManager::Instance()->AddCurrency(cfg::CurrencyType::Gold, amount);
        },
        "goldShopAd");
}
