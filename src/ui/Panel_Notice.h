#pragma once
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Routine.h"
#include "ui/BaseWindow.h"

// The toast: one line of text in a strip that sizes itself to the text and hides after a while; and a
// floating text that rises and fades. Reached through NoticeHelper; one instance for the whole run.
class Panel_Notice : public BaseWindow {
    UI_WINDOW(Panel_Notice)
    UI_RES_PATH("UITemplates/Panel_Notice/Panel_Notice")
public:
    // The strip is never narrower than this; otherwise the text's preferred width plus the padding.
    static constexpr float kMinStripWidth = 311;
    static constexpr float kStripPadding = 40;
    // Room kept free on each side of the screen: a text too long for the screen wraps instead.
    static constexpr float kScreenMargin = 40;
    // How far the floating text rises.
    static constexpr float kFloatRise = 100;

    Panel_Notice() = default;
    Panel_Notice(const Panel_Notice& other) : BaseWindow(other) {}

    // An empty text changes nothing. The strip is the text's width + 40, at least 311; a text wider than the
    // screen wraps inside a strip that spans the screen. With isStartRoutine, the window hides `time`
    // seconds after the last toast.
    void __ShowNotice(std::string text, bool isStartRoutine, float time);
    void __ShowNotice_OnlyText(eng::Color color, std::string text, float time);
    void __HideNotice();
    void __CloseNoticRoutine();

    eng::RectTransform* rectNotice() const { return rect_notice.Get(); }
    eng::Text* lbNotice() const { return lb_notice.Get(); }
    eng::Text* txtNoticeOnlyTxt() const { return txt_Notice_OnlyTxt.Get(); }

protected:
    // A toast takes no input: the back key is for the shown window right under it.
    void OnAndroidBackDown() override;
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;

private:
    static eng::Routine HideAfter(eng::Handle<Panel_Notice> self, float seconds);

    eng::Handle<eng::RectTransform> rect_notice;
    eng::Handle<eng::Text> lb_notice;
    eng::Handle<eng::Text> txt_Notice_OnlyTxt;
    // World position of the floating text, recorded at every show.
    eng::Vec3 pos_Txt_Notice_OnlyTxt_Start{};
    eng::RoutineHandle m_routine_notice;
    // The strip's height as the template made it (one line).
    float m_stripHeight = 0;
};
