/*
 * Shows either a strip sized to its text or a floating text that rises and fades, each switching
 * the other off. The strip's hide timer is a routine whose handle is kept, so a new toast can stop
 * the old timer before starting its own. __HideNotice ends both forms and hides the window. The
 * floating text starts from the position recorded in OnAfterShow, so the window has to be shown
 * before its text is set.
 */
#include "ui/Panel_Notice.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "ui/Finder.h"
#include "ui/UIManager.h"

void Panel_Notice::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Notice::OnInit() {
    eng::Node* root = GetNode();
    rect_notice = Finder::Bind<eng::RectTransform>(root, "rect_notice");
    // Read before any toast resizes the strip. If it stays 0, a one-line toast leaves the height
    // alone.
    if (eng::RectTransform* r = rect_notice.Get()) m_stripHeight = r->GetSizeDelta().y;
    lb_notice = Finder::Bind<eng::Text>(root, "lb_notice");
    txt_Notice_OnlyTxt = Finder::Bind<eng::Text>(root, "txt_Notice_OnlyTxt");
}

void Panel_Notice::OnAfterShow(const UIWindowContextDataPtr& showData) {
    BaseWindow::OnAfterShow(showData);
    if (eng::Text* t = txt_Notice_OnlyTxt.Get()) pos_Txt_Notice_OnlyTxt_Start = t->GetNode()->GetPosition();
}

void Panel_Notice::__ShowNotice(std::string text, bool isStartRoutine, float time) {
    if (text.empty()) return;
    eng::Text* label = lb_notice.Get();
    eng::RectTransform* strip = rect_notice.Get();
    if (label) label->SetText(std::move(text));
    if (strip) strip->GetNode()->SetActive(true);
    if (eng::Text* floating = txt_Notice_OnlyTxt.Get()) floating->GetNode()->SetActive(false);
    if (strip && label) {
        // An earlier long toast may have left the label on Wrap, and the height step below goes by
        // this mode.
        label->SetHorizontalOverflow(eng::Text::HorizontalWrapMode::Overflow);
        // A preferred width of 200 gives 240, raised to 311; one of 400 gives 440.
        float width = std::max(label->PreferredWidth() + kStripPadding, kMinStripWidth);
        float height = m_stripHeight;
        eng::RectTransform* area = strip->GetParentRect();
        // In a parent 1080 wide the limit is 1000, so a strip of 1240 is cut to 1000 and wraps.
        // Without a parent, or with one no wider than 391, the limit is ignored.
        float maxWidth = area ? area->GetWidth() - 2 * kScreenMargin : 0;
        if (maxWidth > kMinStripWidth && width > maxWidth) {
            width = maxWidth;
            label->SetHorizontalOverflow(eng::Text::HorizontalWrapMode::Wrap);
        }
        strip->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, width);
        if (label->GetHorizontalOverflow() == eng::Text::HorizontalWrapMode::Wrap) {
            // The height of wrapped text depends on the label's width, so the new strip width has
            // to be applied before measuring.
            strip->ForceUpdateRectTransforms();
            height = std::max(m_stripHeight, label->PreferredHeight() + kStripPadding);
        }
        if (height > 0) strip->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, height);
    }
    // When false, a timer that is already running is left alone and will hide this toast too.
    if (isStartRoutine) {
        __CloseNoticRoutine();
        m_routine_notice = StartRoutine(HideAfter(eng::Handle<Panel_Notice>(this), time));
    }
}

// Static, with the handle passed by value: the coroutine keeps its own copy, and a window
// destroyed during the wait is skipped.
eng::Routine Panel_Notice::HideAfter(eng::Handle<Panel_Notice> self, float seconds) {
    co_yield eng::WaitForSeconds{seconds};
    if (Panel_Notice* w = self.Get()) w->__HideNotice();
}

void Panel_Notice::__CloseNoticRoutine() {
    if (m_routine_notice.Valid()) StopRoutine(m_routine_notice);
    m_routine_notice = {};
}

void Panel_Notice::__HideNotice() {
    // When the timer makes this call, its routine is in its last step, so the handle is dropped
    // without a stop.
    m_routine_notice = {};
    if (eng::RectTransform* strip = rect_notice.Get()) strip->GetNode()->SetActive(false);
    if (eng::Text* floating = txt_Notice_OnlyTxt.Get()) {
        // Back where it starts, so the position recorded at the next show is not the risen one.
        eng::tween::KillTweensOf(eng::Handle<eng::Node>(floating->GetNode()));
        eng::tween::KillTweensOf(eng::Handle<eng::Text>(floating));
        if (IsShown()) floating->GetNode()->SetPosition(pos_Txt_Notice_OnlyTxt_Start);
        floating->GetNode()->SetActive(false);
    }
    if (BaseUIManagerCore* m = Manager()) m->HideWindow<Panel_Notice>(true);
}

void Panel_Notice::__ShowNotice_OnlyText(eng::Color color, std::string text, float time) {
    if (text.empty()) return;
    eng::Text* floating = txt_Notice_OnlyTxt.Get();
    if (!floating) return;
    eng::Node* node = floating->GetNode();
    // The rise is bound to the node and the fade to the text, so both are killed; an older one
    // would keep overwriting the position and alpha set below.
    eng::tween::KillTweensOf(eng::Handle<eng::Node>(node));
    eng::tween::KillTweensOf(eng::Handle<eng::Text>(floating));
    floating->SetText(std::move(text));
    node->SetPosition(pos_Txt_Notice_OnlyTxt_Start);
    // Alpha is forced to 1, since the last fade may have left it at 0; the caller's alpha is not
    // used.
    floating->SetColor(eng::Color{color.r, color.g, color.b, 1});
    if (eng::RectTransform* strip = rect_notice.Get()) strip->GetNode()->SetActive(false);
    node->SetActive(true);
    eng::Handle<eng::Node> target(node);
    // Worked out after the return to the start; from a node already risen, each toast would climb
    // another 100.
    eng::tween::LocalMoveY(target, node->GetLocalPosition().y + kFloatRise, time);
    eng::tween::Fade(
        eng::Handle<eng::Object>(floating), [floating] { return floating->GetColor(); },
        [floating](eng::Color c) { floating->SetColor(c); }, 0, time);
}

void Panel_Notice::OnAndroidBackDown() {
    BaseUIManagerCore* m = Manager();
    if (!m) return;
    BaseWindow* below = nullptr;
    // Picks the deepest-numbered window still under this one: with the toast at 500 and others at
    // 100 and 300, the one at 300 gets the key. An equal depth does not count as below.
    for (BaseWindow* w : m->GetAllShownWindows())
        if (w != this && w->MinPanelDepth < MinPanelDepth && (!below || w->MinPanelDepth > below->MinPanelDepth))
            below = w;
    // Its key update sees the same key press this frame.
    if (below) below->InputKeyUpdate();
}
