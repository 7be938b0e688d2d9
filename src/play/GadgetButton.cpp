/*
 * Binds a gadget row to a pressable button and decides what a press does. SetData stores the row,
 * the gadget and the callbacks, shows the row and sets the enabled state; OnClick later reads that
 * stored state. With enough items owned, the press runs the gadget directly. Otherwise, with
 * automatic buying, it looks up a shop row and opens the purchase window with a callback that runs
 * the gadget afterwards. Init has to come before SetData, since the icon, the count and the button
 * are reached through the handles it fills.
 */
#include "play/GadgetButton.h"

#include <algorithm>
#include <any>
#include <string>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Node.h"
#include "play/GadgetBase.h"
#include "play/Panel_GadgetBuy.h"
#include "player/ItemNumLoader.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/UIManager.h"

namespace {

// A use takes Require items; a press needs them all, so no use is ever free.
bool OwnsEnough(const cfg::GadgetData& row) {
    // A Require of 0 still asks for 1 owned item, and a Require of 3 asks for 3. Without player
    // data the answer is no.
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    return player && player->GetItemNum(row.ItemID) >= std::max(1, row.Require);
}

}  // namespace

// Keeps a pointer to the shop row, so the row has to outlive this record and its copies.
GadgetBuyData::GadgetBuyData(const cfg::Shop_Item& row) : shop_Item(&row), Id(row.ItemGain) {}

void GadgetButton::Init() {
    eng::Node* n = GetNode();
    button = eng::Handle<eng::Button>(n->GetComponent<eng::Button>());
    if (eng::Node* icon = n->DeepFind("img_Icon"))
        image_SizeAdaptive = eng::Handle<GImage_SizeAdaptive>(icon->GetComponent<GImage_SizeAdaptive>());
    itemNumLoader = eng::Handle<ItemNumLoader>(n->GetComponentInChildren<ItemNumLoader>(true));
    if (button) button->onClick.AddListener(eng::HandlerKey{this, 1}, [this] { OnClick(); });
}

void GadgetButton::ShowRow(const cfg::GadgetData& row) {
    gadgetData = &row;
    if (image_SizeAdaptive && row.ItemID_Ref)
        image_SizeAdaptive->SetSprite(SpTools::GetItemSprite(row.ItemID_Ref->SpriteName));
    if (itemNumLoader) itemNumLoader->SetData(row.ItemID);
}

void GadgetButton::SetData(const cfg::GadgetData& row, GadgetBase* gadget, bool isAutoBuy,
                           std::function<void(const cfg::GadgetData*)> clickCallback,
                           std::function<void(const GadgetBuyData&)> buyFinish) {
    gadgetBase = eng::Handle<GadgetBase>(gadget);
    isAutoBuyGadget = isAutoBuy;
    onClickCallback = std::move(clickCallback);
    onGadgetBuyFinish = std::move(buyFinish);
    ShowRow(row);
    // The button may still be grey from an earlier row, so it is enabled first and then disabled
    // if nothing is owned and it cannot buy.
    SetEnable();
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!isAutoBuyGadget && player && player->GetItemNum(row.ItemID) == 0) SetDisable();
}

void GadgetButton::SetData(const cfg::GadgetData& row, bool isAutoBuy) {
    // Clearing the gadget is what makes the button display-only, because OnClick returns when the
    // handle is empty.
    gadgetBase = {};
    onClickCallback = nullptr;
    onGadgetBuyFinish = nullptr;
    isAutoBuyGadget = isAutoBuy;
    ShowRow(row);
    SetEnable();
}

void GadgetButton::SetEnable() {
    enabled_ = true;
    if (button) button->SetInteractable(true);
    if (image_SizeAdaptive)
        if (eng::Image* img = image_SizeAdaptive->GetImage()) img->material = eng::DrawMaterial{};
}

void GadgetButton::SetDisable() {
    enabled_ = false;
    if (button) button->SetInteractable(false);
    if (image_SizeAdaptive)
        if (eng::Image* img = image_SizeAdaptive->GetImage()) img->material = mat_SetGray;
}

void GadgetButton::OnClick() {
    const cfg::GadgetData* row = gadgetData;
    GadgetBase* gadget = gadgetBase.Get();
    if (!row || !gadget || !enabled_) return;
    // Runs before the count is checked, so the listener also hears of presses that end in the
    // purchase window or in nothing.
    if (onClickCallback) onClickCallback(row);
    if (OwnsEnough(*row)) {
        gadget->Run();
        return;
    }
    if (!isAutoBuyGadget) return;
    const auto* shop = TabrelConfigController::Instance()->GetLB_Shop_ItemConfig();
    const cfg::Shop_Item* offer = shop ? shop->GetByItemGain(row->ItemID) : nullptr;
    if (!offer) {
        ZelmorDebug::LogError("GadgetButton: no shop row sells item " + std::to_string(row->ItemID));
        return;
    }
    GadgetBuyData buy(*offer);
    eng::Handle<GadgetBase> hGadget(gadget);
    // The callback is copied out of the button, so a later SetData on it does not change what this
    // purchase reports to.
    auto finished = onGadgetBuyFinish;
    // The purchase ends later, so the gadget is held by handle and the count is checked again. The
    // listener is told even if the gadget is gone or still short of items.
    buy.onBuyFinish = [hGadget, finished, row](const GadgetBuyData& d) {
        if (hGadget && OwnsEnough(*row)) hGadget->Run();
        if (finished) finished(d);
    };
    buy.info = GadgetBuyData::kInfoMainGame;
    // The record is copied into the window's data here, so onBuyFinish and info have to be set
    // before this call.
    if (UIManager* ui = UIManager::Instance())
        ui->ShowWindow<Panel_GadgetBuy>(UIWindowContextData::Make("GadgetBuyData", std::any(buy)));
}
