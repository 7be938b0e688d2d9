#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/tween/Tween.h"
#include "ui/BaseWindow.h"

// A countdown popup: a ring and the whole seconds left (3, 2, 1 for 3 s), a message with "{0}" for the
// total, and an action when it reaches zero, after which it hides. A new countdown replaces a running one,
// whose action never runs.
class Panel_OtherLeaveNotice : public BaseWindow {
    UI_WINDOW(Panel_OtherLeaveNotice)
    UI_RES_PATH("UITemplates/MainGame/Panel_Online/Game/Panel_OtherLeaveNotice")
public:
    static constexpr const char* kDefaultMessage =
        "The opponent is trying to reconnect... Auto victory in {0} seconds if unsuccessful.";

    Panel_OtherLeaveNotice() = default;
    Panel_OtherLeaveNotice(const Panel_OtherLeaveNotice& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Image> img_time;
    eng::Handle<eng::Text> txt_time;
    eng::Handle<eng::Text> txt_message;
    int totalTime = 3;
    float time = 0;
    eng::Tween tween;

    void StartCountDown(std::function<void()> action, std::string message, int total);
    void EndCountDown();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void RemapReferences(const eng::CloneMap& map) override {
        BaseWindow::RemapReferences(map);
        eng::RemapFields(*this, map);
    }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.img_time, s.txt_time, s.txt_message, s.totalTime);
    }
};
