/*
 * Runs a reusable message box: each SetData_MSG call sets the text, plays the open pulse and
 * rewires the buttons. Listeners are keyed by box and slot, so a new request replaces just the
 * matching action. Closing goes through CloseBox, which hides the window only after the content
 * has pulsed out. The callbacks hold a handle to the box, since it may be gone by the time they
 * run.
 */
#include "ui/Panel_Messagebox.h"

#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIAnimationHelper.h"

namespace {

// Combined with the box's address to form a listener key, so a later request can find the same
// listener again.
enum Slot : std::uintptr_t { kYes = 1, kNo = 2, kCancel = 3 };

void SetLabel(eng::Button* button, std::string_view key) {
    if (!button) return;
    Finder::Bind<eng::Text>(button->GetNode(), "Text")->SetText(LocalizationMgr::GetString(key));
}

}  // namespace

void Panel_Messagebox::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Messagebox::OnInit() {
    eng::Node* root = GetNode();
    btn_Cancel = Finder::Bind<eng::Button>(root, "btn_Cancel");
    trans_Msg = Finder::Bind<eng::Node>(root, "trans_Msg");
    txt_Detial = Finder::Bind<eng::Text>(root, "txt_Detial");
    btn_Yes = Finder::Bind<eng::Button>(root, "btn_Yes");
    btn_No = Finder::Bind<eng::Button>(root, "btn_No");
}

// The strings here are localization keys, looked up again at each language refresh.
void Panel_Messagebox::OnRefreshLanguage() {
    SetLabel(btn_Yes.Get(), "OK");
    SetLabel(btn_No.Get(), "Cancel");
    Finder::Bind<eng::Text>(GetNode(), "txt_Title")->SetText(LocalizationMgr::GetString("Tips"));
}

void Panel_Messagebox::Listen(eng::Button* button, std::uintptr_t slot, std::function<void()> fn) {
    if (!button) return;
    const eng::HandlerKey key{this, slot};
    // Only this box's own listener goes: the window's click gate stays hooked.
    while (true) {
        // The listener count shows whether a removal took anything away; looping until it stays
        // the same also clears duplicates under one key.
        std::size_t before = button->onClick.ListenerCount();
        button->onClick.RemoveListener(key);
        if (button->onClick.ListenerCount() == before) break;
    }
    button->onClick.AddListener(key, std::move(fn));
}

void Panel_Messagebox::ShowDetail(std::string detial) {
    UIAnimationHelper::UIScaleAnimation_Open(trans_Msg.Get(), nullptr, UIAnimationHelper::kOpenTime,
                                             UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    if (eng::Text* t = txt_Detial.Get()) t->SetText(std::move(detial));
}

void Panel_Messagebox::CloseBox() {
    eng::Handle<Panel_Messagebox> self(this);
    UIAnimationHelper::UIScaleAnimation_Hide(
        trans_Msg.Get(),
        [self] {
            if (self) self->Hide();
        },
        UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart, UIAnimationHelper::kCloseFinish);
}

void Panel_Messagebox::SetYes(std::function<void()> callBack_Yes) {
    eng::Handle<Panel_Messagebox> self(this);
    Listen(btn_Yes.Get(), kYes, [self, callBack_Yes] {
        // The action runs first and may destroy the box, so the handle is tested only afterwards.
        // An empty callback just closes the box.
        if (callBack_Yes) callBack_Yes();
        if (self) self->CloseBox();
    });
}

void Panel_Messagebox::SetCancel(bool isCanBeCancel) {
    eng::Handle<Panel_Messagebox> self(this);
    // Hooked even when dismissing is off, so that the listener of an earlier, dismissable request
    // is replaced. Dismissing runs neither the yes nor the no callback.
    Listen(btn_Cancel.Get(), kCancel, [self, isCanBeCancel] {
        if (isCanBeCancel && self) self->CloseBox();
    });
}

void Panel_Messagebox::SetData_MSG_One(std::string detial, std::function<void()> callBack_Yes, bool isCanBeCancel) {
    // The button is only hidden: its old listener stays until the next two-button request replaces
    // it.
    if (eng::Button* no = btn_No.Get()) no->GetNode()->SetActive(false);
    ShowDetail(std::move(detial));
    SetYes(std::move(callBack_Yes));
    SetCancel(isCanBeCancel);
}

void Panel_Messagebox::SetData_MSG_Two(std::string detial, std::function<void()> callBack_Yes,
                                       std::function<void()> callBack_No, bool isCanBeCancel) {
    // An earlier one-button request may have switched it off.
    if (eng::Button* no = btn_No.Get()) no->GetNode()->SetActive(true);
    ShowDetail(std::move(detial));
    SetYes(std::move(callBack_Yes));
    eng::Handle<Panel_Messagebox> self(this);
    Listen(btn_No.Get(), kNo, [self, callBack_No] {
        if (callBack_No) callBack_No();
        if (self) self->CloseBox();
    });
    SetCancel(isCanBeCancel);
}
