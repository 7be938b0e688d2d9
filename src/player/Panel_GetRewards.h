#pragma once
#include <functional>
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "player/GetRewardsLoader.h"
#include "ui/BaseWindow.h"

// The reward window: one cell per bundle entry in entry order, an OK and a close button, the note that an
// owned skin pack was turned into currency. Shown with the bundle as data and "title", "btnStr", "afterHide".
class Panel_GetRewards : public BaseWindow {
    UI_WINDOW(Panel_GetRewards)
    UI_RES_PATH("UITemplates/Panel_GetRewards/Panel_GetRewards")
public:
    Panel_GetRewards() = default;
    Panel_GetRewards(const Panel_GetRewards& other);

    std::function<void()> afterHide;
    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Text> title;
    eng::Handle<eng::Button> btn_OK;
    eng::Handle<eng::Text> txt_OK;
    eng::Handle<eng::Button> btn_Close;
    eng::Handle<eng::Node> parent_GetRewardsLoader;
    eng::Handle<GetRewardsLoader> template_GetRewardsLoader;
    std::unique_ptr<GObjPool_WithPopList<GetRewardsLoader>> gObjPool;
    eng::Handle<eng::Node> txt_Skin2Gold;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.title, s.btn_OK, s.txt_OK, s.btn_Close, s.parent_GetRewardsLoader,
                 s.template_GetRewardsLoader, s.txt_Skin2Gold);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override {
        property.windowType = UIWindowType::Top;
        property.bgMaskMode = UIWindowBgMaskMode::Black;
    }
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void Close();
};
