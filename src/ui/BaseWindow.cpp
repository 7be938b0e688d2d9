/*
 * Carries a window through its life: Init finds the canvas and raycaster and runs the set-up
 * hooks, then BeforeShow/AfterShow and BeforeHide/AfterHide bracket each show and hide. These
 * pairs maintain m_IsShown and m_IsLock; while the lock is set, clicks on buttons and on the
 * background mask are not passed to the window's hooks. Button clicks arrive through listeners
 * added at Start, while hiding and closing are requested from the manager, which calls back into
 * the pairs. The rest helps subclasses with the back key, safe-area offsets and open and close
 * animations.
 */
#include "ui/BaseWindow.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "app/DelayActionController.h"
#include "app/GameManager.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"
#include "engine/tween/Tweens.h"
#include "ui/BaseUIManagerCore.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIEventListener.h"

namespace {

// Pixels of the screen and its safe rectangle (y from the bottom).
struct ScreenFacts {
    float height;
    eng::Rect safeArea;
};

// Read anew on each call, so a rotated or resized screen counts from the next request on.
ScreenFacts CurrentScreen() { return {static_cast<float>(eng::Screen::Height()), eng::Screen::SafeArea()}; }

// Second half of the key under which RegisterBaseEvent adds its button listener; the window is the
// first half.
constexpr std::uintptr_t kButtonHookId = 0x57a7e;

}  // namespace

BaseWindow::BaseWindow(const BaseWindow& other) : BaseUITween(other) { eng::CopyFields(*this, other); }

namespace {
// Windows that do not count as main game are ignored. Hiding and destroying use the lookup that
// may return null, as there is nothing to withdraw when no manager exists.
void ReportToGameManager(BaseWindow* window, bool shown) {
    if (!window->CountsAsMainGame()) return;
    GameManager* manager = shown ? GameManager::Instance() : GameManager::InstanceNotAutoCreate();
    if (manager) manager->ReportMainGameWindow(window, shown);
}
}  // namespace

// A window can be destroyed without a hide, so the report is withdrawn here as well; after a
// normal hide it is simply sent a second time.
void BaseWindow::OnDestroy() {
    ReportToGameManager(this, false);
    OnDestroyWindow();
}

void BaseWindow::RemapReferences(const eng::CloneMap& map) {
    BaseUITween::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// The manager sets m_Manager before calling this, so the hooks can already use it. Properties are
// filled in before OnInit, and the language refresh comes last so that it can reach what OnInit
// set up.
void BaseWindow::Init() {
    MinPanelDepth = 1;
    CheckComponent();
    OnInitProperty(m_WindowProperty);
    OnInit();
    OnRefreshLanguage();
}

// References that are already set are kept. Without a canvas the method only warns and skips the
// raycaster, and Init carries on with its hooks.
void BaseWindow::CheckComponent() {
    if (!m_PanelCanvas) m_PanelCanvas = eng::Handle<eng::Canvas>(GetComponent<eng::Canvas>());
    if (!m_PanelCanvas) {
        ZelmorDebug::LogWarning(eng::Format(
            "can not find Canvas on window, window = {0}. you should add Canvas component on window's template and "
            "enable overrideSorting!",
            GetWindowClass().name));
        return;
    }
    if (!m_PanelRaycaster) {
        auto* raycaster = GetNode()->GetComponent<eng::GraphicRaycaster>();
        if (!raycaster) {
            raycaster = GetNode()->AddComponent<eng::GraphicRaycaster>();
            raycaster->ignoreReversedGraphics = true;
        }
        m_PanelRaycaster = eng::Handle<eng::GraphicRaycaster>(raycaster);
    }
}

// OnBeforeShow runs before the flags change, so it still sees the state from before this show. The
// lock set here lasts until AfterShow.
void BaseWindow::BeforeShow(const UIWindowContextDataPtr& showData) {
    OnBeforeShow(showData);
    ReportToGameManager(this, true);
    m_IsShown = true;
    m_IsLock = true;
    if (eng::Node* target = _showAnimation.Get()) OnInitWithAnimation(target, 0, kShowAnimationTime);
}

void BaseWindow::AfterShow(const UIWindowContextDataPtr& showData) {
    m_IsLock = false;
    // With the log on (--debug) a run's log says what was on screen when.
    eng::Log::Info(std::string("window shown: ") + TypeName());
    OnAfterShow(showData);
}

// m_IsShown stays true until AfterHide, so a window in its closing animation still counts as
// shown, though locked.
void BaseWindow::BeforeHide(const UIWindowContextDataPtr& hideData) {
    OnBeforeHide(hideData);
    ReportToGameManager(this, false);
    m_IsLock = true;
}

void BaseWindow::AfterHide(const UIWindowContextDataPtr& hideData) {
    m_IsShown = false;
    m_IsLock = false;
    eng::Log::Info(std::string("window hidden: ") + TypeName());
    OnAfterHide(hideData);
}

void BaseWindow::OnInitWithAnimation(eng::Node* target, float startScale, float playTime) {
    if (!target) return;
    // A show while the previous open is still running starts over.
    eng::tween::KillTweensOf(eng::Handle<eng::Node>(target));
    // With the startScale of 0 from BeforeShow the target begins at (0, 0.01, 1). OutBack then
    // carries it slightly past full size before it settles at (1, 1, 1).
    target->SetLocalScale(eng::Vec3{startScale, startScale + 0.01f, 1});
    eng::Handle<BaseWindow> self(this);
    eng::tween::Scale(eng::Handle<eng::Node>(target), eng::Vec3{1, 1, 1}, playTime)
        .SetEase(eng::Ease::OutBack)
        .OnComplete([self] {
            if (self && self->_animation) self->_animation();
        });
}

// Without a target the callback runs at once, so the hide can still finish. Otherwise it hangs on
// the scale tween alone; the fades do not delay it.
void BaseWindow::OnEndWithAnimation(std::function<void()> hideCallBack) {
    eng::Node* target = _showAnimation.Get();
    if (!target) {
        if (hideCallBack) hideCallBack();
        return;
    }
    eng::tween::KillTweensOf(eng::Handle<eng::Node>(target));
    eng::tween::Scale(eng::Handle<eng::Node>(target), eng::Vec3{0, 0, 0}, kShowAnimationTime)
        .SetEase(eng::Ease::InBack)
        .OnComplete(std::move(hideCallBack));
    for (eng::Graphic* g : target->GetComponentsInChildren<eng::Graphic>(false)) {
        // Only images and texts fade; other graphics just shrink along with the target.
        if (!dynamic_cast<eng::Image*>(g) && !dynamic_cast<eng::Text*>(g)) continue;
        eng::tween::Fade(
            eng::Handle<eng::Object>(g), [g] { return g->GetColor(); }, [g](eng::Color c) { g->SetColor(c); }, 0,
            kCloseFadeTime)
            .SetEase(eng::Ease::InBack);
    }
}

void BaseWindow::AfterAddBgMask(eng::Node* mask) {
    if (!mask) return;
    if (eng::Node* old = m_BgMaskObj.Get(); old && old != mask) eng::Node::Destroy(old);
    m_BgMaskObj = eng::Handle<eng::Node>(mask);
    // The cached image belonged to the previous mask; BgAlphaObj finds the new one on its next
    // call.
    m_BgAlphaObj.Reset();
    eng::Handle<BaseWindow> self(this);
    UIEventListener::Get(mask)->onClick = [self](eng::Node*, eng::PointerEventData&) {
        if (self && !self->IsLock()) self->OnClickBgMask();
    };
    OnAddBgMask(mask);
}

eng::Image* BaseWindow::BgAlphaObj() {
    if (!m_BgAlphaObj)
        if (eng::Node* mask = m_BgMaskObj.Get())
            m_BgAlphaObj = eng::Handle<eng::Image>(mask->GetComponent<eng::Image>());
    return m_BgAlphaObj.Get();
}

void BaseWindow::SetWindowAlpha(float alpha) {
    // Replaces the whole colour, so a tinted mask turns black. Without a mask image nothing
    // happens.
    if (eng::Image* img = BgAlphaObj()) img->SetColor(eng::Color{0, 0, 0, alpha});
}

void BaseWindow::Start() {
    RegisterBaseEvent();
    OnStart();
}

// Runs once per window, so buttons added to the window later do not reach OnButtonClicked through
// this hook.
void BaseWindow::RegisterBaseEvent() {
    if (m_EventsRegistered) return;
    m_EventsRegistered = true;
    eng::Handle<BaseWindow> self(this);
    for (eng::Button* button : GetNode()->GetComponentsInChildren<eng::Button>(true)) {
        eng::Handle<eng::Node> buttonNode(button->GetNode());
        button->onClick.AddListener(eng::HandlerKey{this, kButtonHookId}, [self, buttonNode] {
            if (BaseWindow* w = self.Get()) w->OnButtonClicked(buttonNode.Get());
        });
    }
}

void BaseWindow::OnButtonClicked(eng::Node* button) {
    // Every click schedules its own clearing, a dropped one too.
    if (DelayActionController* delays = DelayActionController::Instance())
        delays->DelayDoAction(touchDelay, [] { touchQuick = false; });
    // The flag is set after this test, so the first click gets through and further ones are
    // dropped until a clearing runs. touchQuick is shared by all windows: a click in one also
    // holds back the buttons of the others, even if the clicked window was locked.
    if (!m_IsLock && !touchQuick) OnClickCollider(button);
    touchQuick = true;
}

void BaseWindow::InputKeyUpdate() {
    if (eng::Input::GetKeyDown(eng::Key::Escape)) OnAndroidBackDown();
    OnInputKeyUpdate();
}

// The match is exact and case-sensitive, which is why several spellings of one name are listed.
bool BaseWindow::IsBackButtonName(const std::string& name) {
    static constexpr std::string_view kNames[] = {"btn_close", "btn_Close", "Btn_Close", "closeBtn",
                                                  "btn_Back",  "backBtn",   "closeRankBtn"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

namespace {
// Clicks at most one button, the first that both matches and is interactable. A matching button
// that is not interactable does not end the search, and false means nothing was clicked.
template <class Pred>
bool PressFirstButton(eng::Node* root, Pred&& matches) {
    for (eng::Button* button : root->GetComponentsInChildren<eng::Button>(false)) {
        if (!matches(button->GetNode()->GetName()) || !button->IsInteractable()) continue;
        button->Click();
        return true;
    }
    return false;
}
}  // namespace

bool BaseWindow::PressBackButton(eng::Node* root) {
    return PressFirstButton(root ? root : GetNode(), [](const std::string& n) { return IsBackButtonName(n); });
}

// With the pause panel open only its own buttons are searched, so a back button elsewhere in the
// window is not pressed by mistake.
void BaseWindow::PauseByBackKey(eng::Node* pausePanel) {
    if (pausePanel && pausePanel->ActiveInHierarchy())
        PressBackButton(pausePanel);
    else
        PressButton("btn_pause");
}

bool BaseWindow::PressButton(const std::string& name) {
    return PressFirstButton(GetNode(), [&name](const std::string& n) { return n == name; });
}

void BaseWindow::Hide(bool animate) {
    if (BaseUIManagerCore* m = Manager()) m->HideWindow(this, animate);
}

// Without a manager nothing is hidden and onComplete does not run.
void BaseWindow::HideWithCallback(std::function<void()> onComplete) {
    if (BaseUIManagerCore* m = Manager()) m->HideWindow(this, std::move(onComplete));
}

void BaseWindow::Close(bool animate) {
    BaseUIManagerCore* m = Manager();
    if (!m) return;
    if (!animate) {
        m->DestroyWindow(this);
        return;
    }
    eng::Handle<BaseWindow> self(this);
    m->HideWindow(this, [self] {
        // The hide may finish much later, so both the window and its manager are looked up again
        // before the destroy.
        BaseUIManagerCore* manager = self ? self->Manager() : nullptr;
        if (manager) manager->DestroyWindow(self.Get());
    });
}

// y counts from the bottom, so y + height is the safe area's top edge. On a screen 2400 high with
// y 100 and height 2200 the inset is 2400 - 2300 = 100, subject to the kMaxTopInset cap; a
// negative result becomes 0.
float BaseWindow::TopInset(float screenHeight, const eng::Rect& safeArea) {
    return std::clamp(screenHeight - (safeArea.y + safeArea.height), 0.0f, kMaxTopInset);
}

void BaseWindow::OpeniPhoneX(eng::RectTransform* rect, bool adapterBottom) {
    ScreenFacts s = CurrentScreen();
    float top = TopInset(s.height, s.safeArea);
    // Recorded before the null check, so a call without a rect still updates it.
    safeAreaBottomY = s.safeArea.y;
    if (!rect) return;
    // Offsets are written only for an inset above 0, leaving the layout alone on a screen without
    // one. A top inset of 100 gives an offsetMax of (0, -100), which also resets x.
    if (top > 0) rect->SetOffsetMax(eng::Vec2{0, -top});
    if (s.safeArea.y > 0 && adapterBottom) rect->SetOffsetMin(eng::Vec2{0, s.safeArea.y});
}

float BaseWindow::GetOffset_Top(bool isCalIOS) {
    if (!isCalIOS) return 0;
    ScreenFacts s = CurrentScreen();
    return TopInset(s.height, s.safeArea);
}

float BaseWindow::GetOffset_Bottom(bool isCalBanner, bool isCalIOS) {
    float offset = isCalBanner ? kBottomOffsetWithBanner : kBottomOffset;
    if (isCalIOS) offset += CurrentScreen().safeArea.y;
    return offset;
}

void BaseWindow::HideAfterCloseScale(eng::Node* panel) {
    if (!panel) {
        Hide(false);
        return;
    }
    eng::Handle<BaseWindow> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        panel,
        [self] {
            // The panel has already shrunk, so the hide itself is not animated. The window may
            // have been hidden another way during the scale, hence the second look at IsShown.
            if (self && self->IsShown()) self->Hide(false);
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}
