#pragma once
#include <optional>
#include <string>
#include <vector>

#include "duel/ItemSetupData.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

class ItemSetup_Me;
class Item_EquipLoader;
namespace cfg {
class GadgetData;
class LB_GadgetConfig;
class LB_GadgetSettingConfig;
}  // namespace cfg

// The gadget setup before every duel: the player's card and one cell per gadget of the table. Every owned
// gadget is equipped, in table order, up to GadgetPVPEquipNum; the equipment is the player record's list.
// Cells offer more of a gadget through the purchase window; start hands over to the caller's action (after
// a question when an equipped gadget has run out), close goes home.
class Panel_ItemSetup : public BaseWindow {
    UI_WINDOW(Panel_ItemSetup)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/ItemSetup/Panel_ItemSetup")
public:
    static constexpr int kPreparedCells = 4;

    Panel_ItemSetup() = default;
    Panel_ItemSetup(const Panel_ItemSetup& other) : BaseWindow(other) {}

    eng::Handle<ItemSetup_Me> me;
    eng::Handle<Item_EquipLoader> template_Item_EquipLoader;
    eng::Handle<eng::Node> parent_Item_EquipLoader;
    std::vector<eng::Handle<Item_EquipLoader>> pool_Item_EquipLoader;  // every cell made; the active ones in use
    eng::Handle<eng::Node> safeArea;
    std::optional<ItemSetupData> data;
    const cfg::LB_GadgetConfig* lb_GadgetConfig = nullptr;
    const cfg::LB_GadgetSettingConfig* lb_GadgetSettingConfig = nullptr;

    void Refresh();
    void OnClickEquip(const cfg::GadgetData& row);
    void OnClickEquiped(const cfg::GadgetData& row);
    void OnClickAdd(const cfg::GadgetData& row);
    void OnClickBtn_Close();
    void OnClickBtn_Start();
    // " <name> " of every equipped gadget whose count is 0 or less, in equipment order.
    std::string MissingGadgetsText() const;
    std::vector<Item_EquipLoader*> ShownCells() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override { OnClickBtn_Close(); }

private:
    Item_EquipLoader* TakeCell();
    void OpenPurchase(const cfg::GadgetData& row);
    void Finish();
};
