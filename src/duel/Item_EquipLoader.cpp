/*
 * Draws one gadget cell and routes its button presses. Bind finds the children first; SetData then
 * keeps the row and the three handlers and fills the children, and Press picks a handler by button
 * name and calls it with that row.
 */
#include "duel/Item_EquipLoader.h"

#include "app/SpTools.h"
#include "config/cfg/Records.h"
#include "engine/scene/Node.h"
#include "player/ItemNumLoader.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"

void Item_EquipLoader::Bind() {
    eng::Node* root = GetNode();
    img_Show = Finder::Bind<eng::Image>(root, "img_Show");
    img_Equiped = Finder::Bind<eng::Node>(root, "img_Equiped");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    itemNumLoader = Finder::Bind<ItemNumLoader>(root, "ItemNumLoader");
}

void Item_EquipLoader::SetData(const cfg::GadgetData& row, bool isEquiped, RowAction equip, RowAction equiped,
                               RowAction add) {
    // Only the address is kept, so the row must live for as long as the cell may be pressed.
    gadgetData = &row;
    onClickEquip = std::move(equip);
    onClickEquiped = std::move(equiped);
    onClickAdd = std::move(add);
    if (eng::Node* mark = img_Equiped.Get()) mark->SetActive(isEquiped);
    if (eng::Image* img = img_Show.Get())
        img->SetSprite(row.ItemID_Ref ? SpTools::GetItemSprite(row.ItemID_Ref->SpriteName) : nullptr);
    // The gadget's name in the player's language (its table key), not the row's English name.
    if (eng::Text* t = txt_Name.Get())
        t->SetText(LocalizationMgr::GetString(row.Language.empty() ? row.Name : row.Language));
    if (ItemNumLoader* count = itemNumLoader.Get()) {
        count->SetData(row.ItemID);
        count->Refresh();
    }
}

bool Item_EquipLoader::Press(const std::string& button) {
    // Before the first SetData there is no row to report, so the press counts as not handled.
    if (!gadgetData) return false;
    const RowAction* action = button == "btn_Equip"     ? &onClickEquip
                              : button == "btn_Equiped" ? &onClickEquiped
                              : button == "btn_Add"     ? &onClickAdd
                                                        : nullptr;
    if (!action) return false;
    if (*action) {
        // Runs a copy, because the handler may call SetData on this cell and so replace the stored
        // function while it is still running.
        RowAction run = *action;
        run(*gadgetData);
    }
    // A known button without a handler also answers true.
    return true;
}

bool Item_EquipLoader::IsEquipedShown() const { return img_Equiped && img_Equiped->ActiveSelf(); }
