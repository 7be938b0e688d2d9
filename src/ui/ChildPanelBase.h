#pragma once
#include <vector>

#include "app/ZelmorDebug.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "ui/GBaseComponent.h"

class GRadioButton;
class UIFollowMouse;

// A page that a window switches between inside itself (tab pages and sub-pages). The window calls Init
// once, Refresh when the content must be rebuilt and SetActive from its tab buttons. A pull-down panel
// also has a drag-follow widget that slides it between collapsed (Min) and expanded (Max), and a background
// button that collapses it; Show then slides it in and out.
class ChildPanelBase : public GBaseComponent {
public:
    ChildPanelBase() = default;
    // A copy keeps the template's references; its nested panels are its own.
    ChildPanelBase(const ChildPanelBase& other);

    eng::Handle<eng::RectTransform> rectTransform;
    bool isShow = false;
    bool isPullDownPanel = false;
    eng::Handle<UIFollowMouse> uIFollowMouse;
    eng::Handle<GRadioButton> deChooseBG_Button;  // required when uIFollowMouse is set
    std::vector<eng::Handle<ChildPanelBase>> childPanels;

    void Init() override;
    void Refresh() override;
    virtual void Recycle() {}

    void Show(bool show);
    void SetActive(bool show);

    template <class T>
    T* GetChildPanel() {
        for (auto& h : childPanels)
            if (auto* t = dynamic_cast<T*>(h.Get())) return t;
        ZelmorDebug::LogError(std::string("未找到子面板") + T::kName);
        return nullptr;
    }
    void AddChildPanel(ChildPanelBase* panel);
    void RemoveChildPanel(ChildPanelBase* panel);

    void RemapReferences(const eng::CloneMap& map) override;
    friend struct eng::CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.rectTransform, s.isShow, s.isPullDownPanel, s.uIFollowMouse, s.deChooseBG_Button);
    }

protected:
    virtual void OnInit() = 0;
    virtual void OnRefresh() = 0;
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnShowAni() {}
    virtual void AfterShowAni() {}
    virtual void OnHideAni() {}
    virtual void AfterHideAni() {}
};
