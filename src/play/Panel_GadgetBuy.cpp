/*
 * Shows one shop row's item and sells it for a video or for gold. OnBeforeShow copies the offer
 * into gadgetBuyData_, and Item resolves the item from it for the display and both purchase paths.
 * The two paths meet in Purchased, which presents the reward, hides the window and logs the
 * success. hasData_ guards all of this: while it is false Item returns null and both buy buttons
 * do nothing.
 */
#include "play/Panel_GadgetBuy.h"

#include <optional>
#include <string>

#include "app/GameManager.h"
#include "app/SpTools.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/ShopTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/Node.h"
#include "play/GadgetPreview.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/ItemManager.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"

namespace {

// A missing node or component gives an empty handle instead of a failure, which is why the display
// code tests each handle before using it.
template <class T>
eng::Handle<T> Part(eng::Node* root, std::string_view name) {
    eng::Node* n = root->DeepFind(name);
    return eng::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}

}  // namespace

void Panel_GadgetBuy::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_GadgetBuy::OnInit() {
    eng::Node* root = GetNode();
    img_Show = Part<eng::Image>(root, "img_Show");
    rect_Img_Show = Part<eng::RectTransform>(root, "img_Show");
    trans_Show = Part<eng::RectTransform>(root, "trans_Show");
    title = Part<eng::Text>(root, "txt_Title");
    txt_Deital = Part<eng::Text>(root, "txt_Deital");
    txt_GoldNeed = Part<eng::Text>(root, "txt_GoldNeed");
    btn_AD = Part<eng::Button>(root, "btn_AD");
    btn_Buy = Part<eng::Button>(root, "btn_Buy");
    btn_Hide = Part<eng::Button>(root, "btn_Hide");
    btn_Close = Part<eng::Button>(root, "btn_Close");
    trans_Ani = eng::Handle<eng::Node>(root->DeepFind("trans_Ani"));
    lb_ItemConfig = TabrelConfigController::Instance()->GetLB_ItemConfig();
    // Previews are keyed by node name, and SwitchDirector compares that key with the item's Name,
    // so a preview node must be named exactly like its item.
    if (eng::Node* previews = root->DeepFind("trans_Previews"))
        for (int i = 0; i < previews->ChildCount(); ++i)
            if (auto* p = previews->GetChild(i)->GetComponent<GadgetPreview>())
                mPropDirector[previews->GetChild(i)->GetName()] = eng::Handle<GadgetPreview>(p);
}

// Clicks are routed by node name, so renaming a button in the template disconnects it here.
void Panel_GadgetBuy::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_AD")
        OnClickBtn_AD();
    else if (name == "btn_Buy")
        OnClickBtn_Buy();
    else if (name == "btn_Hide" || name == "btn_Close")
        CloseWithAnimation();
}

// closing_ swallows further taps while the animation runs, so it is started once per close. The
// real Hide comes only when the animation ends.
void Panel_GadgetBuy::CloseWithAnimation() {
    if (closing_) return;
    closing_ = true;
    eng::Handle<Panel_GadgetBuy> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        trans_Ani.Get(),
        [self] {
            if (!self) return;
            self->closing_ = false;
            self->Hide();
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

// Prefers the reference already resolved on the shop row and looks the id up in the item table
// only without one. Callers must handle null: no offer, no table or an unknown id.
const cfg::ItemData* Panel_GadgetBuy::Item() const {
    if (!hasData_ || !gadgetBuyData_.shop_Item) return nullptr;
    if (const cfg::ItemData* ref = gadgetBuyData_.shop_Item->ItemGain_Ref) return ref;
    return lb_ItemConfig ? lb_ItemConfig->GetOrDefault(gadgetBuyData_.shop_Item->ItemGain) : nullptr;
}

void Panel_GadgetBuy::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    closing_ = false;
    if (trans_Ani)
        UIAnimationHelper::UIScaleAnimation_Open(trans_Ani.Get(), {}, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // Reset before the data is checked, so a show without a usable offer cannot sell the item of
    // the previous show.
    hasData_ = false;
    gadgetBuyData_ = {};
    const GadgetBuyData* buy = showData ? showData->DataAs<GadgetBuyData>() : nullptr;
    if (!buy || !buy->shop_Item) return;
    // A copy, because the purchase may finish long after the show's context data was handed in.
    gadgetBuyData_ = *buy;
    hasData_ = true;
    const cfg::ItemData* item = Item();
    if (!item) {
        ZelmorDebug::LogError("Panel_GadgetBuy: the shop row grants no known item");
        return;
    }
    SwitchDirector(item->Name);
    if (img_Show) img_Show->SetSprite(SpTools::GetItemSprite(item->Name));
    FitPicture();
    if (title) title->SetText(LocalizationMgr::GetString(item->LanguageName));
    if (txt_Deital) txt_Deital->SetText(LocalizationMgr::GetString(item->LanguageDetial));
    if (std::optional<std::int32_t> gold = cfg::GadgetGoldPrice(*gadgetBuyData_.shop_Item)) {
        if (txt_GoldNeed) txt_GoldNeed->SetText(std::to_string(*gold));
    } else {
        ZelmorDebug::LogWarning("该项不能进行金币购买！");
    }
}

void Panel_GadgetBuy::FitPicture() {
    if (!img_Show || !rect_Img_Show || !trans_Show || !img_Show->GetSprite()) return;
    // The native size comes first: the size read next must be the sprite's own, not the one fitted
    // for the previous item. A sprite with a zero side is not scaled, only centred.
    img_Show->SetNativeSize();
    const eng::Vec2 size = rect_Img_Show->GetSizeDelta();
    const eng::Vec2 box = trans_Show->GetSize();
    if (size.x > 0 && size.y > 0) Utils::MinTiled(*rect_Img_Show.Get(), size, box);
    rect_Img_Show->SetAnchoredPosition({0, 0});
}

void Panel_GadgetBuy::OnBeforeHide(const UIWindowContextDataPtr&) { HideAllDirector(); }

// Every other preview is stopped in the same pass, so at most one plays. An item without a preview
// stops them all.
void Panel_GadgetBuy::SwitchDirector(const std::string& itemName) {
    for (auto& [name, preview] : mPropDirector) {
        if (!preview) continue;
        if (name == itemName)
            preview->Play();
        else
            preview->Stop();
    }
}

void Panel_GadgetBuy::HideAllDirector() {
    for (auto& [name, preview] : mPropDirector)
        if (preview) preview->Stop();
}

// A row named "Hammer" with info "top" gives "buyGadget:Hammer,top"; without a row the name part
// is empty and the comma stays.
std::string Panel_GadgetBuy::Placement(const GadgetBuyData& buy) {
    return std::string(kPlacementPrefix) + (buy.shop_Item ? buy.shop_Item->Name : std::string()) + "," + buy.info;
}

void Panel_GadgetBuy::OnClickBtn_AD() {
    const cfg::ItemData* item = Item();
    if (!item) return;
    // Logged before the readiness check, so taps made while no video is available count too.
    PlumoraEvent::GameItemBuy_AD(item->Name);
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    eng::Handle<Panel_GadgetBuy> self(this);
    // Copied into the callback because gadgetBuyData_ can be replaced by another show while the
    // video plays.
    const GadgetBuyData buy = gadgetBuyData_;
    ads->ShowRewardAd(
        [self, buy](bool earned) {
            if (!earned || !self || !buy.shop_Item) return;
            // The answer belongs to the offer it was asked for, even if the window shows another one now.
            RewardsDataPtr rewards =
                ItemManager::Instance()->AddItem(buy.shop_Item->ItemGain, 1, AcquisitionMethod::ADBuy);
            // Purchased reads the offer from the members, so the paid one is put back first.
            // Without hasData_ Item would return null and the success event would be skipped.
            self->gadgetBuyData_ = buy;
            self->hasData_ = true;
            self->Purchased(std::move(rewards));
        },
        Placement(buy));
}

void Panel_GadgetBuy::OnClickBtn_Buy() {
    const cfg::ItemData* item = Item();
    if (!item) return;
    PlumoraEvent::GameItemBuy_Gold(item->Name);
    auto [bought, rewards] = ItemManager::Instance()->BuyItem(*gadgetBuyData_.shop_Item, false);
    // A failed purchase leaves the window open with its offer, so the player can still choose the
    // video.
    if (!bought) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString("Failed purchase"), true, 3);
        return;
    }
    ZelmorDebug::Log("购买成功");
    Purchased(std::move(rewards));
}

void Panel_GadgetBuy::Purchased(RewardsDataPtr rewards) {
    // Offer and item are taken before any window changes, so onBuyFinish and the success event
    // refer to this purchase even if another offer is shown meanwhile.
    const GadgetBuyData buy = gadgetBuyData_;
    const cfg::ItemData* item = Item();
    auto afterHide = [buy] {
        if (buy.onBuyFinish) buy.onBuyFinish(buy);
    };
    // With nothing to present there is no reward window to wait for, so onBuyFinish runs right
    // here, before this window hides.
    if (!rewards) {
        afterHide();
    } else if (GameManager::Instance()->isAnyMainGameRuning()) {
        GetRewardsPanel_Helper::Show("", LocalizationMgr::GetString("Use Now"), std::move(rewards), afterHide);
    } else {
        GetRewardsPanel_Helper::Show(std::move(rewards), afterHide);
    }
    Hide();
    if (item) PlumoraEvent::GameItemBuy_Succ(item->Name);
}
