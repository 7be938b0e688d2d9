#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"

namespace eng {
class Node;
}
class LocalizationText;

// The one-time rating request, queued by the home window: five stars lead to the store page, fewer to a
// feedback mail. Star children of "startlist" are named by index from "0"; each one's first child is its
// filled look. Closed by destroying it; the popup queue continues either way.
class Panel_Rating : public BaseWindow, public IUIManagerExtension {
    UI_WINDOW(Panel_Rating)
    UI_RES_PATH("UITemplates/Rating/Panel_Rating")
public:
    static constexpr float kScaleInTime = 0.5f;
    static constexpr const char* kMailTitle = "Plumora Merge!";

    Panel_Rating() = default;
    Panel_Rating(const Panel_Rating& other)
        : BaseWindow(other), fourStar(other.fourStar), fiveStar(other.fiveStar), currentStar(other.currentStar) {}

    const UIWindowClass& type() const override { return GetWindowClass(); }

    eng::Handle<eng::Node> startlist;
    eng::Handle<LocalizationText> text;
    eng::Handle<eng::Node> bg;
    std::string fourStar = "Please share your thoughts with us.";
    std::string fiveStar = "Like our game？";
    int currentStar = 5;

    void SetStar(int index);
    // "mailto:" + the support address + the escaped title and body.
    static std::string FeedbackMailUrl(const std::string& address);
    static std::string StorePageUrl();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override;
    void OnDestroyWindow() override;
};
