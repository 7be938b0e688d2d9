#pragma once
#include <functional>

#include "app/IObjInit.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class UISpriteLoader;

// What every shop cell shares: its picture, its amount text and the buy callback that SetData replaces.
// The buttons are wired once, when the pool makes the cell (IObjInit); each calls OnClickBtn_Buy.
class ShopCellBase : public eng::Component, public IObjInit {
public:
    ShopCellBase() = default;
    // A clone binds its own parts at Init and gets its callback from SetData.
    ShopCellBase(const ShopCellBase& other) : eng::Component(other) {}

    std::function<void()> onClickBuy;
    eng::Handle<UISpriteLoader> spriteLoader;
    eng::Handle<eng::Text> txt_Num;

    void Init() override;
    void OnClickBtn_Buy() {
        if (onClickBuy) onClickBuy();
    }

protected:
    // Wires the named button of the cell to OnClickBtn_Buy and returns it.
    eng::Handle<eng::Button> WireBuy(const char* name);
    eng::Handle<eng::Text> TextNamed(const char* name) const;
    virtual void OnInitCell() {}
    bool m_inited = false;
};
