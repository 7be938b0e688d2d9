#pragma once
#include <functional>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class ItemNumLoader;
namespace cfg {
class GadgetData;
}

// One gadget cell of the setup window: picture, name, owned count and the equipped mark; its equip,
// un-equip and buy buttons report the cell's gadget row to the window.
class Item_EquipLoader : public eng::Component {
    ENG_COMPONENT(Item_EquipLoader)
public:
    using RowAction = std::function<void(const cfg::GadgetData&)>;

    Item_EquipLoader() = default;
    Item_EquipLoader(const Item_EquipLoader& other) : eng::Component(other) {}

    const cfg::GadgetData* gadgetData = nullptr;
    RowAction onClickEquip, onClickEquiped, onClickAdd;
    eng::Handle<eng::Image> img_Show;
    eng::Handle<eng::Node> img_Equiped;
    eng::Handle<eng::Text> txt_Name;
    eng::Handle<ItemNumLoader> itemNumLoader;

    void Bind();
    void SetData(const cfg::GadgetData& row, bool isEquiped, RowAction equip, RowAction equiped, RowAction add);
    // A button of the cell by name: "btn_Equip", "btn_Equiped" or "btn_Add".
    bool Press(const std::string& button);
    bool IsEquipedShown() const;
};
