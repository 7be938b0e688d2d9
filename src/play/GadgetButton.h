#pragma once
#include <functional>

#include "app/IObjInit.h"
#include "engine/canvas/Button.h"
#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "play/GadgetBuyData.h"

namespace cfg {
class GadgetData;
}
class GadgetBase;
class GImage_SizeAdaptive;
class ItemNumLoader;

// A gadget's button under the box: the item's icon and owned count. A press runs the bound gadget when the
// player owns the row's Require items; otherwise, with automatic buying, it opens the purchase window,
// whose finished purchase runs the gadget. A display-only button (no gadget) ignores presses.
class GadgetButton : public eng::Component, public IObjInit {
    ENG_COMPONENT(GadgetButton)
public:
    GadgetButton() = default;
    GadgetButton(const GadgetButton& other) : Component(other), isAutoBuyGadget(other.isAutoBuyGadget) {}

    bool isAutoBuyGadget = true;
    std::function<void(const cfg::GadgetData*)> onClickCallback;
    std::function<void(const GadgetBuyData&)> onGadgetBuyFinish;
    const cfg::GadgetData* gadgetData = nullptr;
    eng::Handle<GadgetBase> gadgetBase;
    eng::Handle<eng::Button> button;
    eng::Handle<GImage_SizeAdaptive> image_SizeAdaptive;
    eng::Handle<ItemNumLoader> itemNumLoader;
    eng::DrawMaterial mat_SetGray{"grey", {}};

    // Once, when the pool makes the button: finds its parts and listens to its own clicks.
    void Init() override;
    void SetData(const cfg::GadgetData& row, GadgetBase* gadget, bool isAutoBuy,
                 std::function<void(const cfg::GadgetData*)> clickCallback,
                 std::function<void(const GadgetBuyData&)> buyFinish);
    // Display only: no gadget behind it.
    void SetData(const cfg::GadgetData& row, bool isAutoBuy);
    void SetEnable();
    void SetDisable();
    bool IsEnabled() const { return enabled_; }
    void OnClick();

private:
    void ShowRow(const cfg::GadgetData& row);
    bool enabled_ = true;
};
