#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "ui/BaseWindow.h"

// Shows how long the player took to make the top-level piece ("mm'ss''fff" of the duel time, the argument
// "topPieceMs") before the result window; closing it runs the completion set through OnCompleteDisplay.
class Panel_OnlineMergePM : public BaseWindow {
    UI_WINDOW(Panel_OnlineMergePM)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Over/Panel_OnlineMergePM")
public:
    Panel_OnlineMergePM() = default;
    Panel_OnlineMergePM(const Panel_OnlineMergePM& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Text> txt_MTime;
    std::function<void()> onCompleteDisplay;

    // 95250 -> "01'35''250".
    static std::string FormatMergeTime(int ms);
    void OnCompleteDisplay(std::function<void()> callback) { onCompleteDisplay = std::move(callback); }
    void OnClickBtn_Hide();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr&) override { onCompleteDisplay = {}; }
    void OnClickCollider(eng::Node* clicked) override;
    // The back key does what its X does.
    void OnAndroidBackDown() override { OnClickBtn_Hide(); }
    void RemapReferences(const eng::CloneMap& map) override {
        BaseWindow::RemapReferences(map);
        eng::RemapFields(*this, map);
    }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.txt_MTime);
    }
};
