/*
 * Shows the profile's name and first play month, and forwards its two buttons to callbacks the
 * owner sets. Init binds the parts through Find, so it must run before SetData, which skips labels
 * that are not bound.
 */
#include "home/Part_Player_Head.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/SaveDateTime.h"
#include "ui/Finder.h"

namespace PanelPlayer {

void Part_Player_Head::Find() {
    eng::Node* root = GetNode();
    btn_Settintg = Finder::Bind<eng::Button>(root, "btn_Settintg");
    btn_Head = Finder::Bind<eng::Button>(root, "btn_Head");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    txt_FirstPlayTime = Finder::Bind<eng::Text>(root, "txt_FirstPlayTime");
}

// Call once, since each call adds the click listeners again. The callbacks are looked up at click
// time, so the owner may set or change them after Init.
void Part_Player_Head::Init() {
    Find();
    eng::Handle<Part_Player_Head> self(this);
    if (eng::Button* b = btn_Settintg.Get())
        b->onClick.AddListener([self] {
            if (Part_Player_Head* h = self.Get(); h && h->onClickSetting) h->onClickSetting();
        });
    if (eng::Button* b = btn_Head.Get())
        b->onClick.AddListener([self] {
            if (Part_Player_Head* h = self.Get(); h && h->onClickHead) h->onClickHead();
        });
}

void Part_Player_Head::SetData(const std::string& name, const SaveDateTime& time) {
    if (eng::Text* t = txt_Name.Get()) t->SetText(name);
    if (eng::Text* t = txt_FirstPlayTime.Get()) t->SetText(MonthYear(time));
}

// The month has no leading zero, and the day is dropped: 5 December 2024 gives "12/2024".
std::string Part_Player_Head::MonthYear(const SaveDateTime& time) {
    const eng::CivilTime civil = time.Civil();
    return std::to_string(civil.month) + "/" + std::to_string(civil.year);
}

}  // namespace PanelPlayer
