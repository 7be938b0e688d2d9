/*
 * Lets the player edit a name in place, with the txt_Name label as the only store of the edited
 * text. StartEdit copies the label into the input, EndEdit writes the typed text back, and
 * GetTempName reads it for the owner. The owner follows along through the three callbacks, each of
 * which may be left unset.
 */
#include "home/Part_Avatar_Head.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "ui/Finder.h"

namespace PanelAvatar {

// Call once: each call adds the listeners again. They hold a handle rather than a bare pointer, so
// an event arriving after the part is gone does nothing.
void Part_Avatar_Head::Init() {
    eng::Node* root = GetNode();
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    btn_Head = Finder::Bind<eng::Button>(root, "btn_Head");
    btn_EditorName = Finder::Bind<eng::Button>(root, "btn_EditorName");
    InputField_NameParent = Finder::Bind<eng::Node>(root, "InputField_NameParent");
    InputField_Name = Finder::Bind<eng::InputField>(root, "InputField_Name");
    eng::Handle<Part_Avatar_Head> self(this);
    if (eng::Button* b = btn_EditorName.Get())
        b->onClick.AddListener([self] {
            if (Part_Avatar_Head* h = self.Get()) h->StartEdit();
        });
    if (eng::Button* b = btn_Head.Get())
        b->onClick.AddListener([self] {
            if (Part_Avatar_Head* h = self.Get(); h && h->onClickHead) h->onClickHead();
        });
    if (eng::InputField* input = InputField_Name.Get())
        input->onEndEdit.AddListener([self](std::string text) {
            if (Part_Avatar_Head* h = self.Get()) h->EndEdit(text);
        });
    SetName(GlobalDataManager::Instance()->UserName().value_or(""));
    HideInput();
}

void Part_Avatar_Head::StartEdit() {
    // The parent is shown before the field inside it is activated.
    if (eng::Node* parent = InputField_NameParent.Get()) parent->SetActive(true);
    if (eng::InputField* input = InputField_Name.Get()) {
        input->SetTextWithoutNotify(GetTempName());
        input->ActivateInputField();
    }
    if (onStartChange) onStartChange();
}

void Part_Avatar_Head::EndEdit(const std::string& text) {
    ZelmorDebug::Log("输入的名字:" + text);
    HideInput();
    // The label is updated before onEndChange runs, so a listener calling GetTempName gets the new
    // name.
    SetName(text);
    if (onEndChange) onEndChange();
}

std::string Part_Avatar_Head::GetTempName() const { return txt_Name ? txt_Name->GetText() : std::string(); }

void Part_Avatar_Head::SetName(const std::string& name) {
    if (eng::Text* t = txt_Name.Get()) t->SetText(name);
}

void Part_Avatar_Head::HideInput() {
    if (eng::Node* parent = InputField_NameParent.Get()) parent->SetActive(false);
}

}  // namespace PanelAvatar
