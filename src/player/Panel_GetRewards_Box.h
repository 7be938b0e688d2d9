#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "player/GetRewards_BoxItem.h"
#include "player/RewardsData.h"
#include "ui/BaseWindow.h"

// The treasure box: the box opens, the entries spread out of it in a 700-unit row whose middle stands
// highest and float; a tap (once the opening has ended) sends them away and closes the window.
class Panel_GetRewards_Box : public BaseWindow {
    UI_WINDOW(Panel_GetRewards_Box)
    UI_RES_PATH("UITemplates/Panel_GetRewards/Panel_GetRewards_Box")
public:
    static constexpr const char* kStateStart = "BuildRewardGift_Start";
    static constexpr const char* kStateEnd = "BuildRewardGift_End2";

    Panel_GetRewards_Box() = default;
    Panel_GetRewards_Box(const Panel_GetRewards_Box& other);

    eng::Handle<eng::Text> txt_TipContinue;
    eng::Handle<eng::Text> txt_Title;
    eng::Handle<eng::Node> trans_Open;
    eng::Handle<eng::Node> trans_Close;
    eng::Handle<eng::Button> clickMaskBtn;
    eng::Handle<eng::Node> parent_GetRewards_BoxItem;
    eng::Handle<GetRewards_BoxItem> template_GetRewards_BoxItem;
    std::unique_ptr<GObjPool_WithPopList<GetRewards_BoxItem>> getRewards_BoxItemPool;
    eng::Handle<eng::Node> trans_box;
    // The box picture's two looks stand in for its animator's states.
    eng::Handle<eng::Node> img_BoxClosed;
    eng::Handle<eng::Node> img_BoxOpen;
    RewardsDataPtr currentRewardsData;
    std::function<void()> afterHide;
    std::optional<std::string> title;
    std::string lastBoxState;

    // Where entry k of n lands (1-based) in the entries' parent.
    static eng::Vec2 SpreadPosition(int k, int n);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.txt_TipContinue, s.txt_Title, s.trans_Open, s.trans_Close, s.clickMaskBtn,
                 s.parent_GetRewards_BoxItem, s.template_GetRewards_BoxItem, s.trans_box, s.img_BoxClosed,
                 s.img_BoxOpen);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override {
        property.windowType = UIWindowType::Popup;
        property.bgMaskMode = UIWindowBgMaskMode::Black;
    }
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void PlayBoxState(const char* state);
    void OnReward();
    eng::Task<void> Opening();
    eng::Task<void> Closing();
    bool closing_ = false;
    int heldGold_ = 0;  // the box's gold, kept off the counters until its cells fly out
};
