/*
 * Runs the revive offer as a per-frame countdown racing two buttons. Each show raises a serial and
 * starts a new routine. Expiry, the video and declining each end that routine, hide the window and
 * report through their own callback. Work that finishes later holds a handle to the window and
 * checks it first, because the window may be gone by then.
 */
#include "play/Panel_Alive.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationText.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"

namespace {

// The watch button's inner layout: side padding and the gap between the icon and the label.
constexpr float kButtonPadding = 44;
constexpr float kIconGap = 18;

}  // namespace

// Members outside Fields, such as the callbacks, the routine handle and the serial, start at their
// defaults, so a clone does not take over a running countdown.
Panel_Alive::Panel_Alive(const Panel_Alive& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_Alive::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_Alive::FindReferences() {
    eng::Node* root = GetNode();
    safearea = Finder::Bind<eng::Node>(root, "safearea");
    txt_Countdown = Finder::Bind<eng::Text>(root, "txt_Countdown");
    img_TipFill = Finder::Bind<eng::Image>(root, "img_TipFill");
    watchAdBtn = Finder::Bind<eng::Button>(root, "watchAdBtn");
    noThanksBtn = Finder::Bind<eng::Button>(root, "noThanksBtn");
}

void Panel_Alive::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
    property.bgMaskAlpha = 0.5f;
}

void Panel_Alive::OnInit() {
    eng::Handle<Panel_Alive> self(this);
    if (eng::Button* b = watchAdBtn.Get())
        b->onClick.AddListener([self] {
            if (Panel_Alive* w = self.Get()) w->WatchStep();
        });
    if (eng::Button* b = noThanksBtn.Get())
        b->onClick.AddListener([self] {
            if (Panel_Alive* w = self.Get()) w->DeclineStep();
        });
    if (eng::Image* ring = img_TipFill.Get()) ring->material = mat_OutLight;
}

// The old countdown is stopped before a new one starts; otherwise a second show without a hide
// between would leave two routines counting on the same window.
void Panel_Alive::OnAfterShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnAfterShow(showData);
    ++m_showSerial;
    FitWatchLabel();
    StopCountdown();
    m_countdown = StartRoutine(Countdown(eng::Handle<Panel_Alive>(this)));
    ShowAnimation();
    PlumoraEvent::PVEAlive_Show();
}

void Panel_Alive::OnRefreshLanguage() {
    BaseWindow::OnRefreshLanguage();
    FitWatchLabel();
}

// Treats icon, gap and label as one strip centred on the button. With a 400 wide button and a 60
// wide icon the room is 400 - 88 - 60 - 18 = 234. A label of 200 fits, so left is -139, the icon's
// centre lands at -109 and the label's at 39, and the strip ends at 139.
void Panel_Alive::FitWatchLabel() {
    eng::Button* button = watchAdBtn.Get();
    if (!button) return;
    auto* buttonRect = button->GetNode()->GetComponent<eng::RectTransform>();
    eng::RectTransform* iconRect = Finder::Bind<eng::RectTransform>(button->GetNode(), "img_Icon").Get();
    eng::Text* label = Finder::Bind<eng::Text>(button->GetNode(), "Text").Get();
    eng::Node* labelNode = label->GetNode();
    auto* labelRect = labelNode->GetComponent<eng::RectTransform>();
    // The text of the current language must be in place before PreferredWidth measures it below.
    if (auto* key = labelNode->GetComponent<LocalizationText>()) label->SetText(key->GetText());
    const float iconWidth = iconRect->GetSizeDelta().x;
    const float room = buttonRect->GetSizeDelta().x - 2 * kButtonPadding - iconWidth - kIconGap;
    // Wider labels keep the room and shrink to it (best fit).
    const float labelWidth = std::min(label->PreferredWidth(), room);
    const float left = -(iconWidth + kIconGap + labelWidth) / 2;
    const float y = labelRect->GetAnchoredPosition().y;
    iconRect->SetAnchoredPosition({left + iconWidth / 2, iconRect->GetAnchoredPosition().y});
    labelRect->SetSizeDelta({labelWidth, labelRect->GetSizeDelta().y});
    labelRect->SetAnchoredPosition({left + iconWidth + kIconGap + labelWidth / 2, y});
}

void Panel_Alive::OnHide(const UIWindowContextDataPtr& hideData) {
    BaseWindow::OnHide(hideData);
    StopCountdown();
}

// Static and driven by a handle, so the routine itself does not rely on the window staying alive.
// The ring shows the time before this frame's subtraction and the text the time after it, rounded
// up: with 3 s and a 0.02 s frame the first pass sets a fill of 1 and "3". A ShowTime of zero or
// less skips the loop and ends the offer at once.
eng::Routine Panel_Alive::Countdown(eng::Handle<Panel_Alive> self) {
    Panel_Alive* w = self.Get();
    if (!w) co_return;
    float remaining = w->ShowTime;
    while (remaining > 0) {
        w->SetFill(w->ShowTime > 0 ? remaining / w->ShowTime : 0);
        remaining -= eng::Time::deltaTime();
        if (eng::Text* t = w->txt_Countdown.Get()) t->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
        co_yield eng::WaitForNextFrame{};
        // The window can be destroyed during the wait, so the pointer is fetched again before the
        // next pass uses it.
        w = self.Get();
        if (!w) co_return;
    }
    // Forgotten before hiding, so that StopCountdown in OnHide finds no valid handle and does not
    // stop this routine from inside itself.
    w->m_countdown = {};
    w->EndStep();
    w->Hide(false);
}

void Panel_Alive::StopCountdown() {
    if (m_countdown.Valid()) StopRoutine(m_countdown);
    m_countdown = {};
}

// Keeps the material parameter and the image's own fill at the same share; 1.5 s left of 3 gives
// both 0.5.
void Panel_Alive::SetFill(float amount) {
    for (auto& [key, value] : mat_OutLight.params)
        if (key == kFillAmount) value = amount;
    if (eng::Image* ring = img_TipFill.Get()) {
        ring->material = mat_OutLight;
        ring->SetFillAmount(amount);
    }
}

void Panel_Alive::ShowAnimation() {
    eng::Node* content = safearea.Get();
    if (!content) return;
    eng::tween::KillTweensOf(eng::Handle<eng::Node>(content));
    UIAnimationHelper::PopIn(content);
}

void Panel_Alive::HideAnimation(std::function<void()> onEnd) {
    eng::Node* content = safearea.Get();
    // Ends a pop-in that is still running, which would otherwise work on the same node as the
    // pop-out.
    if (content) eng::tween::KillTweensOf(eng::Handle<eng::Node>(content));
    eng::Handle<eng::Node> target(content);
    UIAnimationHelper::PopOut(content, [target, onEnd = std::move(onEnd)] {
        if (eng::Node* n = target.Get()) n->SetActive(false);
        if (onEnd) onEnd();
    });
}

void Panel_Alive::EndStep() {
    eng::Handle<Panel_Alive> self(this);
    HideAnimation([self] {
        Panel_Alive* w = self.Get();
        if (!w) return;
        w->Hide(false);
        if (w->onTriggerTimeEndCallback) w->onTriggerTimeEndCallback();
    });
}

void Panel_Alive::WatchStep() {
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads || !ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return;
    }
    // The video's answer goes to the callback of this offer, once, even if the window is gone by then.
    auto answered = std::make_shared<bool>(false);
    eng::Handle<Panel_Alive> self(this);
    std::function<void(bool)> onResult = OnWatchAdCallback;
    // An answer to show 1 that arrives while show 2 is open finds 1 != 2 and leaves the window
    // alone, though the callback of show 1 still runs.
    const int serial = m_showSerial;
    auto result = [self, answered, onResult, serial](bool earned) {
        if (*answered) return;
        *answered = true;
        if (onResult) onResult(earned);
        if (Panel_Alive* w = self.Get(); w && w->m_showSerial == serial) w->Hide(false);
    };
    const bool showing = ads->ShowRewardAd(result, kAdPlacement);
    // Without this the time could run out behind the video and report a second ending for the same
    // offer.
    StopCountdown();
    Hide(false);
    // Refused after all (the video went between the check and the show): no answer will come, so the
    // offer ends as a video without reward would, instead of leaving the game over with nothing on screen.
    if (!showing) result(false);
}

void Panel_Alive::DeclineStep() {
    // Stopped first, so the time-up callback cannot follow a decline while the content is still
    // animating.
    StopCountdown();
    Hide(false);
    eng::Handle<Panel_Alive> self(this);
    HideAnimation([self] {
        Panel_Alive* w = self.Get();
        if (w && w->OnTriggerSkipCallback) w->OnTriggerSkipCallback();
    });
}
