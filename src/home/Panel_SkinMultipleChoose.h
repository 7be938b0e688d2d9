#pragma once
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Handle.h"
#include "home/SkinLoader_ShopButton.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
namespace cfg {
class SkinData;
}
class GRadioButtonLoader;

// A popup listing skins as choose buttons; shown with a list of skin rows (std::vector<const cfg::SkinData*>),
// blocked skins left out. Shown without a list it warns and lists nothing.
class Panel_SkinMultipleChoose : public BaseWindow {
    UI_WINDOW(Panel_SkinMultipleChoose)
    UI_RES_PATH("UITemplates/Skin/Panel_SkinMultipleChoose")
public:
    static constexpr float kTweenTime = 0.4f;
    using SkinList = std::vector<const cfg::SkinData*>;

    Panel_SkinMultipleChoose() = default;
    Panel_SkinMultipleChoose(const Panel_SkinMultipleChoose& other) : BaseWindow(other) {}

    eng::Handle<SkinLoader_ShopButton> template_SkinLoader_Shop;
    eng::Handle<eng::Node> parent_SkinLoader_Shop;
    eng::Handle<GRadioButtonLoader> parent_SkinLoader_Shop_Loader;
    std::unique_ptr<GObjPool_WithPopList<SkinLoader_ShopButton>> gObjPool_WithOutlist;
    eng::Handle<eng::Button> btn_GrayBack, btn_Back;
    eng::Handle<eng::Node> ani_Trans;
    SkinList plumoraSkins;

    void Back();
    // The buttons of the current show, in list order.
    std::vector<SkinLoader_ShopButton*> Buttons() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAndroidBackDown() override { Back(); }
};
