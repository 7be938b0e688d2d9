/*
 * Runs a window around a page book whose two end callbacks both close it, and settles one frame
 * after closing whether the home window returns. OnInit gives the book its callbacks, and
 * OnAfterShow clears enteringSetup on the last page before refreshing the book. Close hides the
 * window and starts HomeUnlessSetup, which reads that flag back.
 */
#include "duel/Panel_PVPInstruction.h"

#include "duel/DuelHome.h"
#include "duel/PVPGBookUIPage_3.h"
#include "duel/Panel_ItemSetup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/GBookUIContainer.h"
#include "ui/UIManager.h"

void Panel_PVPInstruction::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_PVPInstruction::OnStart() {
    if (eng::Node* s = safeArea.Get())
        if (auto* rect = s->GetComponent<eng::RectTransform>()) OpeniPhoneX(rect, true);
}

void Panel_PVPInstruction::OnInit() {
    eng::Node* root = GetNode();
    safeArea = Finder::Bind<eng::Node>(root, "safeArea");
    gBookUIContainer = Finder::Bind<GBookUIContainer>(root, "gBookUIContainer");
    // The callbacks hold a handle instead of a bare this, so a call that comes after the window is
    // destroyed does nothing.
    eng::Handle<Panel_PVPInstruction> self(this);
    if (GBookUIContainer* book = gBookUIContainer.Get())
        book->InitSet(
            [self](const std::any& d) {
                if (self) self->OnPageEnd_Head(d);
            },
            [self](const std::any& d) {
                if (self) self->OnPageEnd_End(d);
            },
            nullptr, nullptr);
}

void Panel_PVPInstruction::OnAfterShow(const UIWindowContextDataPtr&) {
    if (GBookUIContainer* book = gBookUIContainer.Get()) {
        // The flag outlives a closing. Left true from an earlier run, it would make
        // HomeUnlessSetup take a plain close for the way into setup and keep home hidden.
        for (const auto& page : book->gBookUIPages)
            if (auto* last = dynamic_cast<PVPGBookUIPage_3*>(page.Get())) last->enteringSetup = false;
        book->Refresh(std::any());
    }
    PlumoraEvent::Turtor_Record();
}

void Panel_PVPInstruction::OnAfterHide(const UIWindowContextDataPtr&) { PlumoraEvent::Turtor_End_Record(); }

void Panel_PVPInstruction::OnPageEnd_Head(const std::any&) { Close(); }

void Panel_PVPInstruction::OnPageEnd_End(const std::any&) { Close(); }

void Panel_PVPInstruction::Close() {
    Hide();
    // The last page's own next action runs after the book's: decide a frame later.
    HomeUnlessSetup(eng::Handle<Panel_PVPInstruction>(this)).Forget();
}

// Static and given a handle by value, because the window may be gone after the wait. In that case
// setup stays false, and a shown Panel_ItemSetup is the one thing that still holds home back.
eng::Task<void> Panel_PVPInstruction::HomeUnlessSetup(eng::Handle<Panel_PVPInstruction> self) {
    co_await eng::NextFrame();
    bool setup = false;
    if (self)
        if (GBookUIContainer* book = self->gBookUIContainer.Get())
            for (const auto& page : book->gBookUIPages)
                if (auto* last = dynamic_cast<PVPGBookUIPage_3*>(page.Get())) setup = setup || last->enteringSetup;
    UIManager* ui = UIManager::Instance();
    if (!setup && !(ui && ui->IsWindowShown<Panel_ItemSetup>())) DuelHome::Show();
}
