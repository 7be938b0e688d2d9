#pragma once
#include <map>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "play/GadgetBuyData.h"
#include "player/RewardsData.h"
#include "ui/BaseWindow.h"

namespace cfg {
class LB_ItemConfig;
class ItemData;
}  // namespace cfg
class GadgetPreview;

// Sells one gadget item for gold or for a rewarded video. Shown with a GadgetBuyData; a successful
// purchase grants the item, shows it in the reward window ("Use Now" during a game), hides this window and,
// once the reward window has closed, runs onBuyFinish.
class Panel_GadgetBuy : public BaseWindow {
    UI_WINDOW(Panel_GadgetBuy)
    UI_RES_PATH("UITemplates/Panel_GadgetBuy/Panel_GadgetBuyNew")
public:
    static constexpr const char* kPlacementPrefix = "buyGadget:";

    Panel_GadgetBuy() = default;

    // Valid between a show with a GadgetBuyData and the next show.
    const GadgetBuyData* gadgetBuyData() const { return hasData_ ? &gadgetBuyData_ : nullptr; }
    eng::Handle<eng::Image> img_Show;
    eng::Handle<eng::RectTransform> rect_Img_Show;
    eng::Handle<eng::RectTransform> trans_Show;
    eng::Handle<eng::Text> title;
    eng::Handle<eng::Text> txt_Deital;
    eng::Handle<eng::Text> txt_GoldNeed;
    eng::Handle<eng::Button> btn_AD;
    eng::Handle<eng::Button> btn_Buy;
    eng::Handle<eng::Button> btn_Hide;
    eng::Handle<eng::Button> btn_Close;
    eng::Handle<eng::Node> trans_Ani;
    const cfg::LB_ItemConfig* lb_ItemConfig = nullptr;
    // Item name -> its preview.
    std::map<std::string, eng::Handle<GadgetPreview>> mPropDirector;

    void OnClickBtn_AD();
    void OnClickBtn_Buy();
    // Shows the preview of that item name, hides and stops the others.
    void SwitchDirector(const std::string& itemName);
    void HideAllDirector();
    // The placement of a video purchase: "buyGadget:" + the shop row's name + "," + info.
    static std::string Placement(const GadgetBuyData& buy);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnBeforeHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    const cfg::ItemData* Item() const;
    void FitPicture();
    void Purchased(RewardsDataPtr rewards);
    void CloseWithAnimation();

    GadgetBuyData gadgetBuyData_;
    bool hasData_ = false;
    bool closing_ = false;
};
