#pragma once
#include <memory>
#include <string>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "home/GadgetShopLoader.h"
#include "home/GoldShopLoader_AD.h"
#include "home/StaminaShopLoader_AD.h"
#include "home/StaminaShopLoader_Gold.h"
#include "player/PlayerHomeHooks.h"
#include "ui/ChildPanelBase.h"

namespace eng {
class Node;
class RectTransform;
class ScrollRect;
}  // namespace eng
namespace cfg {
class IAP_Gold;
class IAP_Stamina;
class Shop_Item;
class LB_IAP_GoldConfig;
class LB_IAP_StaminaConfig;
class LB_GameConfigurationConfig;
}  // namespace cfg
class GoldShower;
class StaminaShower;
class Part_MonthCard;

// The Shop tab's normal page: gold and stamina without real money. From the top: the month card, the gold
// group (a daily free gift, gold for rewarded videos with a daily limit) and the stamina group (stamina or
// unlimited minutes for a video, stamina for gold). Cells are rebuilt at every refresh; a video grant only
// updates its cell. One video at a time: while one is open the page refuses other video requests, and the
// limits are checked again when it closes. Main thread only.
class ChildPanel_Shop_Normal : public ChildPanelBase {
    ENG_COMPONENT(ChildPanel_Shop_Normal)
public:
    static constexpr const char* kUsedUp = "Today's attempts have been used up.";
    static constexpr const char* kSoldOut = "Sold Out";
    static constexpr const char* kGoldShort = "Insufficient gold coins";
    static constexpr int kFocusDelayMs = 100;
    static constexpr float kFocusScrollTime = 0.5f;
    static constexpr float kBottomHintFrom = 0.9f;

    // Its gold cells' remaining count and countdown follow every frame.
    ChildPanel_Shop_Normal() { WantUpdate(); }
    // A copy binds its own parts at Init.
    ChildPanel_Shop_Normal(const ChildPanel_Shop_Normal& other) : ChildPanelBase(other) { WantUpdate(); }

    eng::Handle<eng::ScrollRect> scrollRect;
    eng::Handle<eng::RectTransform> Content;
    eng::Handle<eng::Node> trans_Btm, part_MonthCard, group_Gold, group_Stamina, group_Gadget, trans_GoldFly;
    eng::Handle<GoldShower> goldShower;
    eng::Handle<StaminaShower> staminaShower;
    std::unique_ptr<GObjPool_WithPopList<GoldShopLoader_AD>> pool_Gold;
    std::unique_ptr<GObjPool_WithPopList<StaminaShopLoader_AD>> pool_StaminaAD;
    std::unique_ptr<GObjPool_WithPopList<StaminaShopLoader_Gold>> pool_StaminaGold;
    std::unique_ptr<GObjPool_WithPopList<GadgetShopLoader>> pool_Gadget;
    const cfg::LB_IAP_GoldConfig* lb_IAP_GoldConfig = nullptr;
    const cfg::LB_IAP_StaminaConfig* lb_IAP_StaminaConfig = nullptr;
    const cfg::LB_GameConfigurationConfig* lb_GameConfigurationConfig = nullptr;

    void SetData(GoldShower* gold, StaminaShower* stamina);
    void FocusPoint(int shopFocus);
    bool BuyItem(const cfg::Shop_Item& row);
    void StaminaAni(int num, eng::Vec3 start, eng::Vec3 end);
    // A video is open for this page: further video requests are refused until it closes.
    bool IsVideoPending() const { return m_videoPending; }

    // "7:5:9": hours, minutes and seconds until the daily reset, without leading zeros.
    static std::string RefreshTimeText(eng::Clock::Duration left);
    static std::string RefreshTimeText();
    static std::string Localized(const char* key);

    void Update() override;

protected:
    void OnInit() override;
    void OnRefresh() override;

private:
    void OnClickGold(const cfg::IAP_Gold& row, eng::Handle<GoldShopLoader_AD> cell);
    void OnClickStaminaAD(const cfg::IAP_Stamina& row, int index, eng::Handle<StaminaShopLoader_AD> cell);
    void OnClickStaminaGold(const cfg::IAP_Stamina& row, int index, eng::Handle<StaminaShopLoader_Gold> cell);
    void FlyGold(int num, eng::Node* from);
    void UpdateGoldTexts();
    void OnScroll();
    // Scrolls to where `group` starts at the top of the view (the bottom of the list without one).
    static eng::Task<void> FocusScroll(eng::Handle<ChildPanel_Shop_Normal> self, eng::Handle<eng::Node> group);
    float NormalizedPositionOf(eng::Node* group) const;

    bool m_videoPending = false;
    bool m_firstFrameDone = false;
};
