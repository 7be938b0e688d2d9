/*
 * Takes a name from the input field, strips its spaces and stores it once the name rule accepts
 * it. A tap on btn_Ensure runs Confirm, which either shows a toast and keeps the window up, or
 * saves and hides. The back key hides without saving, and OnAfterHide then reports the closing.
 */
#include "home/Panel_EditName.h"

#include "engine/canvas/InputField.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"

void Panel_EditName::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_EditName::OnInit() {
    safeArea = Finder::Bind<eng::Node>(GetNode(), "safeArea");
    inputField = Finder::Bind<eng::InputField>(GetNode(), "inputField");
    if (eng::InputField* input = inputField.Get())
        input->onEndEdit.AddListener([](std::string text) {
            // Spaces still count as text here, as they are stripped later, in Confirm.
            if (!text.empty()) PlumoraEvent::F_NameEdit_4();
        });
}

void Panel_EditName::OnBeforeShow(const UIWindowContextDataPtr&) {
    if (eng::Node* panel = safeArea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(panel, nullptr, kShowAnimationTime, kOpenScale, 1);
    PlumoraEvent::F_EnterName_3();
}

// Drops the plain space character alone, so tabs stay: " A b " becomes "Ab". Going byte by byte
// cannot split a UTF-8 character, whose multibyte sequences never contain 0x20.
std::string Panel_EditName::WithoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

bool Panel_EditName::Confirm() {
    // An unbound field counts as an empty name and meets the same rule check.
    const std::string name = WithoutSpaces(inputField ? inputField->GetText() : std::string());
    if (!GlobalDataManager::IsNameRight(name).first) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kNameRuleText), true, kToastTime);
        return false;
    }
    // Stored before Hide, so code that runs on hiding already finds the new name.
    GlobalDataManager::Instance()->UserName(name);
    Hide(true);
    return true;
}

void Panel_EditName::OnClickCollider(eng::Node* clicked) {
    if (clicked->GetName() == "btn_Ensure") Confirm();
}

void Panel_EditName::OnAfterHide(const UIWindowContextDataPtr&) {
    CallOnHide();
    PlumoraEvent::F_NameEditConfirm_5();
    // Sent at a round count of exactly 1; 0 or 2 sends nothing more.
    if (PlayerSave_PlayerDataManager::Instance()->gameRounds() == 1) PlumoraEvent::s_firstset_input_name_complete();
}

// The back key lets the player go on without a name; the entry comes back at the next start.
void Panel_EditName::OnAndroidBackDown() { Hide(true); }
