#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "ui/BaseUITween.h"
#include "ui/UIPoolSet.h"
#include "ui/UIWindowClass.h"
#include "ui/UIWindowContextData.h"
#include "ui/UIWindowProperty.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng
class BaseView;
class BaseUIManagerCore;

// Base class of every window. The window manager (UIManager) creates windows from their templates and
// drives the steps below in a fixed order; a window class overrides the hooks it needs:
//
//   class Panel_Pause : public BaseWindow {
//       UI_WINDOW(Panel_Pause)
//       UI_RES_PATH("UITemplates/Panel_Pause/Panel_Pause")
//   protected:
//       void OnInitProperty(UIWindowProperty& p) override { p.windowType = UIWindowType::Popup; }
//       void OnClickCollider(eng::Node* clicked) override { if (clicked->GetName() == "btn_close") Hide(); }
//   };
//
// First show: OnInitProperty, OnInit, OnRefreshLanguage, OnInitEnd, (OnAddBgMask), OnBeforeShow, OnShow,
// OnAfterShow; later shows: OnBeforeShow, OnShow, OnAfterShow. Hide: OnBeforeHide, OnHide, (deactivated),
// OnAfterHide. Every button under the window (hooked at its first frame) reports to OnClickCollider through
// one process-wide gate: at most one click of all windows per touchDelay seconds of game time.
class BaseWindow : public BaseUITween {
public:
    // The click gate: set by every button click, cleared touchDelay seconds (game time) after each one.
    static inline bool touchQuick = false;
    static constexpr float touchDelay = 0.1f;
    // The open and close scale animation of windows with an animation target.
    static constexpr float kShowAnimationTime = 0.4f;
    static constexpr float kCloseFadeTime = 0.3f;
    // Safe-area limits, pixels.
    static constexpr float kMaxTopInset = 98;
    static constexpr float kBottomOffset = 98;
    static constexpr float kBottomOffsetWithBanner = 248;

    virtual const UIWindowClass& GetWindowClass() const = 0;

    const UIWindowProperty& WindowProperty() const { return m_WindowProperty; }
    bool IsShown() const { return m_IsShown; }
    bool IsLock() const { return m_IsLock; }
    bool HasColliderBg() const { return static_cast<bool>(m_BgMaskObj); }
    eng::Node* BgMaskObj() const { return m_BgMaskObj.Get(); }
    // The mask's image, looked up once.
    eng::Image* BgAlphaObj();
    // The sorting order of the window's lowest canvas as the manager assigned it; 1 after Init.
    int MinPanelDepth = 1;
    // Set in the template: the part of the window that scales on show and on destroy.
    eng::Handle<eng::Node> _showAnimation;
    // Called when the open animation completes.
    std::function<void()> _animation;
    // The bottom safe-area inset in pixels, stored by OpeniPhoneX.
    float safeAreaBottomY = 0;

    // The window manager that created or registered this window (null before that, for a copy, or once the
    // manager is gone); windows show, hide and look up other windows through it.
    BaseUIManagerCore* Manager() const { return m_Manager.Get(); }

    // Through the window's manager; nothing when there is none.
    void Hide() { Hide(true); }
    void Hide(bool animate);
    template <class F>
    requires std::invocable<F>
    void Hide(F&& onComplete) { HideWithCallback(std::function<void()>(std::forward<F>(onComplete))); }
    // Not animated: destroyed through the manager; animated: hidden, then destroyed once hidden.
    void Close(bool animate);
    void Lock() { m_IsLock = true; }
    void UnLock() { m_IsLock = false; }
    // Black with that alpha on the mask image, when there is one.
    void SetWindowAlpha(float alpha);
    // The window's own pools, made on first use; they go with the window.
    UIPoolSet& PoolSet() {
        if (!_poolSet) _poolSet = std::make_unique<UIPoolSet>(GetNode());
        return *_poolSet;
    }
    bool IsShowAnimation() const { return static_cast<bool>(_showAnimation); }
    // The close animation (0.4 s shrink, 0.3 s fade of every image and text under the target), then the
    // callback. The callback never runs if the window goes first.
    void OnEndWithAnimation(std::function<void()> hideCallBack);
    const std::vector<eng::Handle<BaseView>>& ViewList() const { return m_ViewList; }

    // Safe area: fits the rectangle under a notch (top inset at most 98 px), and the bottom inset when asked.
    void OpeniPhoneX(eng::RectTransform* rect, bool adapterBottom);
    static float GetOffset_Top(bool isCalIOS);
    static float GetOffset_Bottom(bool isCalBanner, bool isCalIOS);
    // The same rules over given screen facts (pixels; the safe rectangle's y from the bottom).
    static float TopInset(float screenHeight, const eng::Rect& safeArea);

    // Steps the window manager drives, in this order.
    void Init();
    void InitEnd() { OnInitEnd(); }
    void BeforeShow(const UIWindowContextDataPtr& showData);
    void _Internal_OnShow(const UIWindowContextDataPtr& showData) { OnShow(showData); }
    void AfterShow(const UIWindowContextDataPtr& showData);
    void BeforeHide(const UIWindowContextDataPtr& hideData);
    void _Internal_OnHide(const UIWindowContextDataPtr& hideData) { OnHide(hideData); }
    void AfterHide(const UIWindowContextDataPtr& hideData);
    void AfterAddBgMask(eng::Node* mask);
    void ResetWindow() { OnResetWindow(); }
    void RefreshLanguage() { OnRefreshLanguage(); }
    // Per frame while this is the top window: the back key (escape), then OnInputKeyUpdate.
    void InputKeyUpdate();

    // Engine callbacks, relayed to the hooks.
    void Awake() override { OnAwake(); }
    void Start() override;
    void Update() override { OnUpdate(); }
    void LateUpdate() override { OnLateUpdate(); }
    void OnDestroy() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.MinPanelDepth, s._showAnimation, s.m_WindowProperty, s.m_CountsAsMainGame);
    }

    // A destroy through the manager is playing its close animation.
    bool IsBeingDestroyed() const { return m_IsDestroying; }
    // A game window (classic, duel, level): it tells the game manager when it shows and hides.
    bool CountsAsMainGame() const { return m_CountsAsMainGame; }

protected:
    BaseWindow() = default;
    // A copy is a new window: not shown, not locked, not hooked up, no mask.
    BaseWindow(const BaseWindow& other);
    // Called by the constructors of the game windows.
    void CountAsMainGame() { m_CountsAsMainGame = true; }
    // The popup close: the panel shrinks away, then the window hides (at once without a panel).
    void HideAfterCloseScale(eng::Node* panel);
    // A tap on the first shown, interactable close or back button under `root` (the window when null), in
    // pre-order; false when there is none.
    bool PressBackButton(eng::Node* root = nullptr);
    // A tap on the shown, interactable button called `name` under the window; false when there is none.
    bool PressButton(const std::string& name);
    // The back key of a game window: closes its shown pause panel as the panel's close button would, else
    // opens it as the pause button would.
    void PauseByBackKey(eng::Node* pausePanel);
    // Names the game gives its close and back buttons.
    static bool IsBackButtonName(const std::string& name);

    // Hooks, in slot order.
    virtual void OnInitProperty(UIWindowProperty& property) = 0;
    virtual void OnInit() {}
    virtual void OnInitEnd() {}
    // Every show of a window with an animation target: the open scale animation.
    virtual void OnInitWithAnimation(eng::Node* target, float startScale, float playTime);
    virtual void OnAddBgMask(eng::Node* /*mask*/) {}
    virtual void OnBeforeShow(const UIWindowContextDataPtr& /*showData*/) {}
    virtual void OnShow(const UIWindowContextDataPtr& /*showData*/) {}
    virtual void OnAfterShow(const UIWindowContextDataPtr& /*showData*/) {}
    virtual void OnBeforeHide(const UIWindowContextDataPtr& /*hideData*/) {}
    virtual void OnHide(const UIWindowContextDataPtr& /*hideData*/) {}
    virtual void OnAfterHide(const UIWindowContextDataPtr& /*hideData*/) {}
    // A button of the window passed the click gate; tell them apart by the object's name.
    virtual void OnClickCollider(eng::Node* /*clicked*/) {}
    virtual void OnClickBgMask() {}
    virtual void OnResetWindow() {}
    virtual void OnRefreshLanguage() {}
    virtual void OnInputKeyUpdate() {}
    // The back key: by default a tap on the window's shown close or back button (nothing without one).
    virtual void OnAndroidBackDown() { PressBackButton(); }
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDestroyWindow() {}

private:
    friend class BaseUIManagerCore;

    void CheckComponent();
    void RegisterBaseEvent();
    void OnButtonClicked(eng::Node* button);
    void HideWithCallback(std::function<void()> onComplete);

    UIWindowProperty m_WindowProperty;
    bool m_IsShown = false;
    bool m_IsLock = false;
    bool m_IsDestroying = false;
    bool m_CountsAsMainGame = false;
    bool m_EventsRegistered = false;
    eng::Handle<BaseUIManagerCore> m_Manager;
    eng::Handle<eng::Node> m_BgMaskObj;
    eng::Handle<eng::Image> m_BgAlphaObj;
    std::vector<eng::Handle<BaseView>> m_ViewList;
    std::unique_ptr<UIPoolSet> _poolSet;
};

template <class T>
BaseWindow* ui_detail::GetOrBind(eng::Node* root, const UIWindowClass& /*type*/) {
    static_assert(std::derived_from<T, BaseWindow>, "a window class derives from BaseWindow");
    return root ? root->GetOrAddComponent<T>() : nullptr;
}
